/*
 * Carries a ray query's result by value; a null collider means a miss.
 */
#pragma once

#include <glm/glm.hpp>

namespace eng {

class BoxCollider2D;

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  glm::vec3 point{0.f};
  float distance = 0.f;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
