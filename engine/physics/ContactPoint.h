#pragma once

#include <glm/glm.hpp>

namespace eng {

class Collider;

// One point of a contact, seen from the object receiving the event: the normal points towards it.
struct ContactPoint {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  float separation = 0.f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace eng
