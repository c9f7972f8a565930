#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/ContactPoint.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter receives. relativeVelocity is the other side's velocity minus this side's, taken
// before the step resolved the contact (so a prop thrown at a car gives the car the prop's approach speed).
struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other side's body, or nullptr when it is static
  Transform* transform = nullptr;
  glm::vec3 relativeVelocity{0.f};
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace eng
