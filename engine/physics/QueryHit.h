#pragma once

#include <glm/glm.hpp>

namespace eng {

struct ColliderState;

// Internal: one raw hit of a cast before it becomes a RaycastHit.
struct QueryHit {
  float fraction = 1.f;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  ColliderState* collider = nullptr;
};

}  // namespace eng
