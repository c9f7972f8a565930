/*
 * Turns touches into two camera axis values. OnPointerDown arms the stick, Update lets
 * JoystickKnob move the knob and publishes its offset, and an ended touch disarms it and zeroes
 * the values.
 */
#include "hero/JoystickForCamControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "hero/JoystickKnob.h"

// Static, so readers need no instance, but all instances write the same pair.
float JoystickForCamControl::Xvalue = 0.f;
float JoystickForCamControl::Yvalue = 0.f;

void JoystickForCamControl::Start() {
  // The rest position is the zero point for the offsets, so it is taken before the knob has moved.
  if (button) initPos = button->transform().localPosition();
}

void JoystickForCamControl::Update() {
  if (!button) return;
  const float dt = time().deltaTime();
  for (const eng::Touch& t : input().touches()) {
    // A resting finger leaves the last values standing, because only a moved touch rewrites them.
    if (t.phase == eng::TouchPhase::Moved && active) {
      const glm::vec2 v = JoystickKnob::Follow(transform(), button->transform(), initPos, t.position, dt, 1.6f);
      Xvalue = v.x;
      Yvalue = v.y;
    }
    if (t.phase == eng::TouchPhase::Ended) {
      active = false;
      JoystickKnob::Return(button->transform(), initPos, dt);
      Xvalue = Yvalue = 0.f;
    }
  }
}

void JoystickForCamControl::OnPointerDown(const eng::PointerEventData& /*event*/) { active = true; }

void JoystickForCamControl::Describe(eng::ClassBuilder<JoystickForCamControl>& c) {
  c.Field("button", &JoystickForCamControl::button)
      .Field("initPos", &JoystickForCamControl::initPos)
      .Field("active", &JoystickForCamControl::active)
      .Static("Xvalue", &JoystickForCamControl::Xvalue)
      .Static("Yvalue", &JoystickForCamControl::Yvalue);
}
