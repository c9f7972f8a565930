/*
 * Moves the hero from a world-space direction: Move turns it into local space, probes the ground,
 * derives the turn and forward amounts, rotates the transform, takes the grounded or the airborne
 * branch and last feeds the animator. On the ground, OnAnimatorMove turns the animation's
 * displacement into body velocity; in the air that stops and extra gravity is added instead.
 * m_IsGrounded and m_GroundCheckDistance link these steps from call to call. Start has to run
 * first, since it caches the components and the original probe distance.
 */
#include "hero/ThirdPersonCharacter.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefStore.h"

using eng::Mathf;

void ThirdPersonCharacter::Start() {
  MainCameraObj = Find("Main Camera");
  prefs().SetInt("TemPForJumCam", 0);
  m_Animator = gameObject().GetComponent<eng::Animator>();
  m_Rigidbody = gameObject().GetComponent<eng::Rigidbody>();
  m_Capsule = gameObject().GetComponent<eng::CapsuleCollider>();
  if (m_Capsule) {
    m_CapsuleHeight = m_Capsule->height;
    m_CapsuleCenter = m_Capsule->center;
  }
  if (m_Rigidbody) m_Rigidbody->constraints = eng::RigidbodyConstraints::FreezeRotation;
  // Kept because jumping and rising overwrite m_GroundCheckDistance; falling restores it from
  // here.
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void ThirdPersonCharacter::Move(glm::vec3 move, bool crouch, bool jump) {
  // Only longer input is cut to length 1; shorter input keeps its size, so a half-pushed stick
  // still gives a slower move.
  if (glm::length(move) > 1.f) move = glm::normalize(move);
  move = transform().InverseTransformDirection(move);
  CheckGroundStatus();
  move -= m_GroundNormal * glm::dot(move, m_GroundNormal);
  // Angle in radians from straight ahead: a local move of (0, 0, 1) gives 0 and (1, 0, 0) gives
  // about 1.57.
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;
  const float dt = time().deltaTime();
  ApplyExtraTurnRotation(dt);
  if (m_IsGrounded)
    HandleGroundedMovement(crouch, jump);
  else
    HandleAirborneMovement();
  UpdateAnimator(move, dt);
}

// The probe's sphere sweeps from above the feet to m_GroundCheckDistance below them, ignoring the
// hero's own layer and trigger volumes.
void ThirdPersonCharacter::CheckGroundStatus() {
  const float radius = m_Capsule ? m_Capsule->radius : 0.5f;
  const float lift = radius + 0.1f;
  const glm::vec3 origin = transform().position() + glm::vec3(0.f, lift, 0.f);
  const int mask = ~(1 << gameObject().layer());
  eng::RaycastHit hit;
  // With radius 0.5 and a check distance of 0.1, the sphere of radius 0.25 starts 0.6 up and
  // travels 0.6 - 0.25 + 0.1 = 0.45, so its lowest point ends 0.1 below the feet.
  const float reach = lift - k_Half * radius + m_GroundCheckDistance;
  if (eng::Physics::SphereCast(engine(), origin, k_Half * radius, {0.f, -1.f, 0.f}, hit, reach, mask,
                               eng::QueryTriggerInteraction::Ignore)) {
    m_GroundNormal = hit.normal;
    m_IsGrounded = true;
    SetRootMotion(true);
  } else {
    m_GroundNormal = {0.f, 1.f, 0.f};
    m_IsGrounded = false;
    SetRootMotion(false);
  }
}

void ThirdPersonCharacter::SetRootMotion(bool on) {
  if (m_Animator) m_Animator->setApplyRootMotion(on);
}

void ThirdPersonCharacter::ApplyExtraTurnRotation(float dt) {
  // With the default speeds a forward amount of 0 gives 180, 0.5 gives 270 and 1 gives 360.
  const float turnSpeed = Mathf::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
  transform().Rotate(glm::vec3(0.f, m_TurnAmount * turnSpeed * dt, 0.f));
}

bool ThirdPersonCharacter::InGroundedState() const {
  return m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded");
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  // Ground contact alone does not allow a jump: the animator must also be in its "Grounded" state,
  // so without an animator no jump starts.
  if (!jump || crouch || !InGroundedState() || !m_Rigidbody) return;
  const glm::vec3 v = m_Rigidbody->velocity();
  m_Rigidbody->setVelocity({v.x, m_JumpPower, 2.f * v.z});
  // Leaves the ground in this same call, not at the next probe, so UpdateAnimator reports it at
  // once and OnAnimatorMove stops replacing the jump's horizontal velocity.
  m_IsGrounded = false;
  SetRootMotion(false);
  m_GroundCheckDistance = 0.1f;
}

// Rising keeps the probe short so the hero does not re-ground on the way up.
void ThirdPersonCharacter::HandleAirborneMovement() {
  if (!m_Rigidbody) return;
  auto* physics = engine().GetSystem<eng::PhysicsSystem>();
  const glm::vec3 g = physics ? physics->gravity() : glm::vec3(0.f, -9.81f, 0.f);
  // Adds only the surplus over normal gravity: with a multiplier of 2 and -9.81 this is another
  // -9.81.
  m_Rigidbody->AddForce(g * m_GravityMultiplier - g, eng::ForceMode::Acceleration);
  m_GroundCheckDistance = m_Rigidbody->velocity().y < 0.f ? m_OrigGroundCheckDistance : 0.01f;
}

void ThirdPersonCharacter::UpdateAnimator(glm::vec3 move, float dt) {
  if (!m_Animator) return;
  eng::Animator& a = *m_Animator;
  a.SetFloat("Forward", Mathf::SmoothDamp(a.GetFloat("Forward"), m_ForwardAmount, forwardVelocity_, 0.1f, dt));
  a.SetFloat("Turn", Mathf::SmoothDamp(a.GetFloat("Turn"), m_TurnAmount, turnVelocity_, 0.1f, dt));
  a.SetBool("Crouch", m_Crouching);
  a.SetBool("OnGround", m_IsGrounded);
  if (!m_IsGrounded && m_Rigidbody) a.SetFloat("Jump", m_Rigidbody->velocity().y);
  a.setSpeed(m_IsGrounded && glm::length(move) > 0.f ? m_AnimSpeedMultiplier : 1.f);
}

void ThirdPersonCharacter::OnAnimatorMove() {
  const float dt = time().deltaTime();
  if (!m_IsGrounded || dt <= 0.f || !m_Animator || !m_Rigidbody) return;
  // Displacement divided by frame time gives a velocity, which is why a dt of zero is turned away
  // above. The body's own y is put back so the animation does not cancel falling.
  glm::vec3 v = m_Animator->deltaPosition() * m_MoveSpeedMultiplier / dt;
  v.y = m_Rigidbody->velocity().y;
  m_Rigidbody->setVelocity(v);
}

void ThirdPersonCharacter::Describe(eng::ClassBuilder<ThirdPersonCharacter>& c) {
  c.Field("m_MovingTurnSpeed", &ThirdPersonCharacter::m_MovingTurnSpeed)
      .Field("m_StationaryTurnSpeed", &ThirdPersonCharacter::m_StationaryTurnSpeed)
      .Field("m_JumpPower", &ThirdPersonCharacter::m_JumpPower)
      .Field("m_GravityMultiplier", &ThirdPersonCharacter::m_GravityMultiplier)
      .Field("m_RunCycleLegOffset", &ThirdPersonCharacter::m_RunCycleLegOffset)
      .Field("m_MoveSpeedMultiplier", &ThirdPersonCharacter::m_MoveSpeedMultiplier)
      .Field("m_AnimSpeedMultiplier", &ThirdPersonCharacter::m_AnimSpeedMultiplier)
      .Field("m_GroundCheckDistance", &ThirdPersonCharacter::m_GroundCheckDistance);
}
