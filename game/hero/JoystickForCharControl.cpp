/*
 * Turns the held primary pointer into two movement values. Each Update either has JoystickKnob
 * chase the pointer and publishes the scaled offset, or eases the knob home and publishes zero.
 * The values are static, so readers need no instance and all instances share them.
 */
#include "hero/JoystickForCharControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "hero/JoystickKnob.h"

float JoystickForCharControl::Xvalue = 0.f;
float JoystickForCharControl::Yvalue = 0.f;
bool JoystickForCharControl::ClickingPlayerMovement = false;

void JoystickForCharControl::Start() {
  // A static outlives the object, so a value left by an earlier instance must be cleared here.
  ClickingPlayerMovement = false;
  if (button) initPos = button->transform().localPosition();
}

void JoystickForCharControl::Update() {
  if (!button) return;
  const float dt = time().deltaTime();
  if (input().GetMouseButton(0)) {
    // With factor 100, a knob 40 units right of rest in a rectangle whose right edge is at 80
    // gives Xvalue 50.
    const glm::vec2 v =
        JoystickKnob::Follow(transform(), button->transform(), initPos, input().mousePosition(), dt, 100.f);
    Xvalue = v.x;
    Yvalue = v.y;
    return;
  }
  JoystickKnob::Return(button->transform(), initPos, dt);
  // The values drop to zero at once, even while the knob is still gliding.
  Xvalue = Yvalue = 0.f;
}

void JoystickForCharControl::OnPointerDown(const eng::PointerEventData& /*event*/) { active = true; }

// The press is only remembered; releasing changes nothing here (the frame tick sees the pointer go).
void JoystickForCharControl::OnPointerUp(const eng::PointerEventData& /*event*/) {}

void JoystickForCharControl::Describe(eng::ClassBuilder<JoystickForCharControl>& c) {
  c.Field("button", &JoystickForCharControl::button)
      .Field("initPos", &JoystickForCharControl::initPos)
      .Field("active", &JoystickForCharControl::active)
      .Static("Xvalue", &JoystickForCharControl::Xvalue)
      .Static("Yvalue", &JoystickForCharControl::Yvalue)
      .Static("ClickingPlayerMovement", &JoystickForCharControl::ClickingPlayerMovement);
}
