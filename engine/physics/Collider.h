#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

class PhysicsSystem;
class Rigidbody;
struct ColliderState;

// Base of the shapes the physics world knows. A collider under a Rigidbody (on its object or on a child without
// a body of its own) joins that body; one without any body is static. Triggers report overlaps instead of
// colliding. Enabling and disabling go through the usual Behaviour switch (setEnabled, SetActive).
class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.f};

  // The body this collider moves with, or nullptr when it is static.
  Rigidbody* attachedRigidbody() const;
  // The collider's centre in world space (what taps and cameras aim at).
  glm::vec3 worldCenter() const;

  // The fields every collider shares, for the subclasses' Describe.
  template <class T>
  static void DescribeBase(ClassBuilder<T>& c) {
    c.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("center", static_cast<glm::vec3 T::*>(&Collider::center));
  }

  void Awake() override {}
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnRemoved() override;

 private:
  friend class PhysicsWorld;
  PhysicsSystem* system() const;
  ColliderState* state_ = nullptr;  // owned by the physics world while the collider is registered
};

}  // namespace eng
