#pragma once

#include <glm/glm.hpp>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Result of a cast. The pointers stay valid for the rest of the frame (destruction is deferred).
struct RaycastHit {
  float distance = 0.f;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  Collider* collider = nullptr;

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace eng
