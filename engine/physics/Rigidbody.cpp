/*
 * Gives a body component its hold on the simulation through state_, which PhysicsWorld sets while
 * the component is registered and clears on removal. Velocity changes and Sleep act on the Bullet
 * body at once, whereas forces and move targets are stored in state_ until the world next applies
 * them. Without a state_, reads fall back to zero or the Transform and writes do nothing. A
 * kinematic body ignores velocity, WakeUp and Sleep calls.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

PhysicsSystem* Rigidbody::system() const { return engine().GetSystem<PhysicsSystem>(); }

void Rigidbody::OnEnable() {
  if (PhysicsSystem* s = system()) s->world().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* s = system()) s->world().RemoveBody(*this);
}

// May follow OnDisable; RemoveBody returns at once when state_ is already null.
void Rigidbody::OnRemoved() {
  if (PhysicsSystem* s = system()) s->world().RemoveBody(*this);
}

glm::vec3 Rigidbody::velocity() const {
  return state_ ? PhysicsWorld::ToGlm(state_->rigid->getLinearVelocity()) : glm::vec3(0.f);
}

void Rigidbody::setVelocity(glm::vec3 v) {
  if (!state_ || isKinematic) return;
  btRigidBody& r = *state_->rigid;
  // The factor is 0 on frozen axes, so velocity cannot be set along them.
  r.setLinearVelocity(PhysicsWorld::ToBullet(v) * r.getLinearFactor());
  r.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return state_ ? PhysicsWorld::ToGlm(state_->rigid->getAngularVelocity()) : glm::vec3(0.f);
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
  if (!state_ || isKinematic) return;
  btRigidBody& r = *state_->rigid;
  r.setAngularVelocity(PhysicsWorld::ToBullet(w) * r.getAngularFactor());
  r.activate(true);
}

glm::vec3 Rigidbody::position() const {
  return state_ ? PhysicsWorld::ToGlm(state_->rigid->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  return state_ ? PhysicsWorld::ToGlm(state_->rigid->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!state_) return;
  // Everything becomes an impulse for the next step, which lasts one fixed step.
  const float dt = engine().time().fixedDeltaTime();
  // With dt 0.02 and mass 2, a force of 10 adds 0.2 as Force, 0.4 as Acceleration, 10 as Impulse
  // and 20 as VelocityChange.
  switch (mode) {
    case ForceMode::Force: state_->pendingImpulse += force * dt; break;
    case ForceMode::Acceleration: state_->pendingImpulse += force * dt * mass; break;
    case ForceMode::Impulse: state_->pendingImpulse += force; break;
    case ForceMode::VelocityChange: state_->pendingImpulse += force * mass; break;
  }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (!state_) return;
  const float dt = engine().time().fixedDeltaTime();
  const bool perSecond = mode == ForceMode::Force || mode == ForceMode::Acceleration;
  state_->pendingAngularImpulse += perSecond ? torque * dt : torque;
}

// The origin lowered by upwardsModifier only sets the direction; range and falloff use the real
// position. At distance 4 with radius 10 the force is scaled by 0.6. A radius of 0 or less means
// no limit and no falloff, and a body right at the lowered origin is pushed straight up.
void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const glm::vec3 centre = this->position();
  const glm::vec3 origin = position - glm::vec3(0.f, upwardsModifier, 0.f);
  const glm::vec3 delta = centre - origin;
  const float distance = glm::length(centre - position);
  if (radius > 0.f && distance > radius) return;
  const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
  const float len = glm::length(delta);
  const glm::vec3 dir = len > 1e-6f ? delta / len : glm::vec3(0.f, 1.f, 0.f);
  AddForce(dir * force * falloff, mode);
}

void Rigidbody::MovePosition(glm::vec3 p) {
  // Kept until SyncBody next runs, so the last call before it wins.
  if (state_) state_->movePosition = p;
}

void Rigidbody::MoveRotation(glm::quat q) {
  if (state_) state_->moveRotation = glm::normalize(q);
}

bool Rigidbody::IsSleeping() const { return state_ && state_->rigid->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (state_ && !isKinematic) state_->rigid->activate(true);
}

void Rigidbody::Sleep() {
  if (!state_ || isKinematic) return;
  state_->rigid->setLinearVelocity(btVector3(0, 0, 0));
  state_->rigid->setAngularVelocity(btVector3(0, 0, 0));
  state_->rigid->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::Describe(ClassBuilder<Rigidbody>& c) {
  c.Field("mass", &Rigidbody::mass).Field("drag", &Rigidbody::drag).Field("angularDrag", &Rigidbody::angularDrag);
  c.Field("useGravity", &Rigidbody::useGravity).Field("isKinematic", &Rigidbody::isKinematic);
  c.Field("constraints", &Rigidbody::constraints);
  c.Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace eng
