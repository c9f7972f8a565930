#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

// A rectangle in the object's local XY plane (offset and size in local units) that 2D rays hit.
class BoxCollider2D : public Behaviour {
 public:
  glm::vec2 offset{0.f};
  glm::vec2 size{1.f, 1.f};

  // World-space corners: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> WorldCorners() const;
  glm::vec3 worldCenter() const;
  // Whether the point, projected along the local Z axis, lies inside.
  bool ContainsLocalXY(glm::vec3 worldPoint) const;

  static void Describe(ClassBuilder<BoxCollider2D>& c);
};

}  // namespace eng
