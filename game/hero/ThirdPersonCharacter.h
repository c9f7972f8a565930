/*
 * Holds the state that one Move call hands from step to step and that OnAnimatorMove reads later.
 * Callers drive the mover through Move alone, after Start has cached the components; the private
 * steps rely on the order in which Move runs them.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace eng

// The hero's mover: ground probe, turning, jumps, extra gravity, animation parameters, and the
// animation's own motion copied into the body.
class ThirdPersonCharacter : public eng::Behaviour {
 public:
  float m_MovingTurnSpeed = 360.f;
  float m_StationaryTurnSpeed = 180.f;
  float m_JumpPower = 12.f;
  float m_GravityMultiplier = 2.f;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1.f;
  float m_AnimSpeedMultiplier = 1.f;
  // Current probe length as well as a setting: rising shortens it to 0.01, and falling puts the
  // original back.
  float m_GroundCheckDistance = 0.1f;
  eng::Ref<eng::Rigidbody> m_Rigidbody;
  eng::Ref<eng::Animator> m_Animator;
  bool m_IsGrounded = false;
  float m_OrigGroundCheckDistance = 0.f;
  static constexpr float k_Half = 0.5f;
  // Radians between -pi and pi; positive means the move points toward local +x.
  float m_TurnAmount = 0.f;
  float m_ForwardAmount = 0.f;
  glm::vec3 m_GroundNormal{0.f, 1.f, 0.f};
  float m_CapsuleHeight = 0.f;
  glm::vec3 m_CapsuleCenter{0.f};
  eng::Ref<eng::CapsuleCollider> m_Capsule;
  bool m_Crouching = false;
  eng::Ref<eng::GameObject> MainCameraObj;

  void Start() override;
  void OnAnimatorMove() override;
  void Move(glm::vec3 move, bool crouch, bool jump);

  static void Describe(eng::ClassBuilder<ThirdPersonCharacter>& c);

 private:
  void CheckGroundStatus();
  void SetRootMotion(bool on);
  void ApplyExtraTurnRotation(float dt);
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void UpdateAnimator(glm::vec3 move, float dt);
  bool InGroundedState() const;

  // Smoothing state that SmoothDamp carries between calls; "Forward" and "Turn" each need their
  // own.
  float forwardVelocity_ = 0.f;
  float turnVelocity_ = 0.f;
};
