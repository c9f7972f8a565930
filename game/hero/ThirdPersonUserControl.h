#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

class ThirdPersonCharacter;

// Turns the movement stick (or the keyboard axes) and the jump request into camera-relative moves,
// handed to the mover once per physics tick.
class ThirdPersonUserControl : public eng::Behaviour {
 public:
  eng::Ref<ThirdPersonCharacter> m_Character;
  eng::Ref<eng::Transform> m_Cam;
  glm::vec3 m_CamForward{0.f};
  glm::vec3 m_Move{0.f};
  bool m_Jump = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void JumpFunction();

  static void Describe(eng::ClassBuilder<ThirdPersonUserControl>& c);

 private:
  glm::vec2 Stick() const;
  void FollowSeenCamera();
};
