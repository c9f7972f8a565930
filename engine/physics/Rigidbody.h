#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

class PhysicsSystem;
struct BodyState;

// A simulated body. The fields are read by the world before every step, so plain assignments work
// (`rb->isKinematic = false; rb->constraints = RigidbodyConstraints::None;`). Kinematic bodies follow their
// Transform; dynamic ones write their pose back to it after each step. Forces queue until the next step.
class Rigidbody : public Behaviour {
 public:
  float mass = 1.f;
  float drag = 0.f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(glm::vec3 w);
  glm::vec3 position() const;
  glm::quat rotation() const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `position`, weaker with distance, none beyond `radius` (0 = no falloff).
  // upwardsModifier lowers the apparent centre of the blast so bodies are thrown up as well.
  void AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);
  // Moves the body to this pose at the next step (kinematic bodies get a velocity from the move).
  void MovePosition(glm::vec3 p);
  void MoveRotation(glm::quat q);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void Awake() override {}
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(ClassBuilder<Rigidbody>& c);

 protected:
  void OnRemoved() override;

 private:
  friend class PhysicsWorld;
  PhysicsSystem* system() const;
  BodyState* state_ = nullptr;  // owned by the physics world while the body is registered
};

}  // namespace eng
