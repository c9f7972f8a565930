/*
 * Places a 2D rectangle in the world through the object's transform and tests points against it.
 * Corners and centre go from local to world space, while the containment test brings the point
 * into local space, so rotation and scale need no handling of their own.
 */
#include "engine/ui/BoxCollider2D.h"

#include "engine/core/Transform.h"

namespace eng {

std::array<glm::vec3, 4> BoxCollider2D::WorldCorners() const {
  const glm::vec2 lo = offset - size * 0.5f, hi = offset + size * 0.5f;
  const Transform& t = transform();
  return {t.TransformPoint({lo.x, lo.y, 0.f}), t.TransformPoint({lo.x, hi.y, 0.f}), t.TransformPoint({hi.x, hi.y, 0.f}),
          t.TransformPoint({hi.x, lo.y, 0.f})};
}

glm::vec3 BoxCollider2D::worldCenter() const { return transform().TransformPoint({offset.x, offset.y, 0.f}); }

bool BoxCollider2D::ContainsLocalXY(glm::vec3 worldPoint) const {
  const glm::vec3 p = transform().InverseTransformPoint(worldPoint);
  // Z is dropped and the edges count as inside. With offset (1, 0) and size (2, 2), local x from 0
  // to 2 passes.
  const glm::vec2 d = glm::abs(glm::vec2(p) - offset);
  return d.x <= size.x * 0.5f && d.y <= size.y * 0.5f;
}

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& c) {
  c.Field("offset", &BoxCollider2D::offset).Field("size", &BoxCollider2D::size);
}

}  // namespace eng
