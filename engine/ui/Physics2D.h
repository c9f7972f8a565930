#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "engine/render/Ray.h"
#include "engine/ui/RaycastHit2D.h"

namespace eng {

class World;

// Ray tests against the 2D box colliders of active objects (enabled colliders only).
class Physics2D {
 public:
  // In the XY plane: the nearest collider the ray from `origin` along `direction` enters; a zero
  // direction tests the point itself (what a camera ray straight into the screen amounts to).
  static RaycastHit2D Raycast(const World& world, glm::vec2 origin, glm::vec2 direction,
                              float distance = std::numeric_limits<float>::infinity());
  // A 3D ray against each collider's own plane: the nearest crossing inside a box.
  static RaycastHit2D Raycast(const World& world, const Ray& ray,
                              float distance = std::numeric_limits<float>::infinity());
  static BoxCollider2D* OverlapPoint(const World& world, glm::vec2 point);
};

}  // namespace eng
