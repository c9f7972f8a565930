#include "hero/ThirdPersonUserControl.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/PrefStore.h"
#include "hero/NewTouch.h"
#include "hero/ThirdPersonCharacter.h"

void ThirdPersonUserControl::Start() {
  if (eng::Camera* cam = eng::Camera::main(world()))
    m_Cam = &cam->transform();
  else
    spdlog::warn(
        "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", "
        "for camera-relative controls.");
  m_Character = gameObject().GetComponent<ThirdPersonCharacter>();
}

void ThirdPersonUserControl::Update() {
  if (!m_Jump) m_Jump = input().GetKey(eng::KeyCode::Space);
  if (prefs().GetInt("IsJump") == 1 && !m_Jump) {
    m_Jump = true;
    prefs().SetInt("IsJump", 0);
  }
}

// The stick wins; the desktop keyboard axes stand in while it is centred.
glm::vec2 ThirdPersonUserControl::Stick() const {
  const glm::vec3 s = NewTouch::InputVector;
  if (s.x != 0.f || s.z != 0.f) return {s.x, s.z};
  return {input().GetAxis("Horizontal"), input().GetAxis("Vertical")};
}

// A level's fly-over rig is the main camera at set-up; once it goes dark the stick follows the camera
// the player sees instead of the rig's last pose.
void ThirdPersonUserControl::FollowSeenCamera() {
  if (m_Cam && m_Cam->gameObject().activeInHierarchy()) return;
  if (eng::Camera* cam = eng::Camera::main(world())) m_Cam = &cam->transform();
}

void ThirdPersonUserControl::FixedUpdate() {
  FollowSeenCamera();
  const glm::vec2 stick = Stick();
  const bool crouch = input().GetKey(eng::KeyCode::C);
  if (m_Cam) {
    glm::vec3 f = m_Cam->forward() * glm::vec3(1.f, 0.f, 1.f);
    m_CamForward = glm::length(f) > 0.f ? glm::normalize(f) : glm::vec3(0.f);
    m_Move = stick.y * m_CamForward + stick.x * m_Cam->right();
  } else {
    m_Move = stick.y * glm::vec3(0, 0, 1) + stick.x * glm::vec3(1, 0, 0);
  }
  if (m_Character) m_Character->Move(m_Move, crouch, m_Jump);
  m_Jump = false;
}

void ThirdPersonUserControl::JumpFunction() {
  if (!m_Jump) m_Jump = input().GetKey(eng::KeyCode::Space);
}

void ThirdPersonUserControl::Describe(eng::ClassBuilder<ThirdPersonUserControl>& c) {
  c.Method("JumpFunction", &ThirdPersonUserControl::JumpFunction);
}
