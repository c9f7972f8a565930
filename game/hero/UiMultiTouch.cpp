/*
 * Remembers which finger pressed the widget and, while it is held, lets the knob follow that
 * finger and publishes the resulting offset in two static values. The pointer callbacks only
 * record state; Update does the work, and once the press ends it sends the knob back and zeroes
 * both values.
 */
#include "hero/UiMultiTouch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "hero/JoystickKnob.h"

float UiMultiTouch::Xvalue = 0.f;
float UiMultiTouch::Yvalue = 0.f;

void UiMultiTouch::Start() {
  // Rest position, captured before any drag, since Follow and Return both work from it.
  if (button) initPos = button->transform().localPosition();
}

void UiMultiTouch::Update() {
  if (!button) return;
  const float dt = time().deltaTime();
  if (pressing) {
    const glm::vec2 v = JoystickKnob::Follow(transform(), button->transform(), initPos, PressingPointer(), dt, 100.f);
    Xvalue = v.x;
    Yvalue = v.y;
    return;
  }
  if (Text1) Text1->setText("NotClicking");
  JoystickKnob::Return(button->transform(), initPos, dt);
  Xvalue = Yvalue = 0.f;
  Using = true;
}

// The finger that pressed this widget, not whichever finger drives the primary pointer.
glm::vec2 UiMultiTouch::PressingPointer() const {
  for (const eng::Touch& t : input().touches())
    if (t.fingerId == finger_) return t.position;
  // No touch carries the recorded id, as with a mouse press.
  return input().mousePosition();
}

void UiMultiTouch::OnPointerDown(const eng::PointerEventData& event) {
  pressing = true;
  // Recorded so that a second finger elsewhere does not drag this knob.
  finger_ = event.pointerId;
}

void UiMultiTouch::OnPointerUp(const eng::PointerEventData& /*event*/) {
  pressing = false;
  finger_ = -1;
}

void UiMultiTouch::OnPointerEnter(const eng::PointerEventData& /*event*/) {}

void UiMultiTouch::Describe(eng::ClassBuilder<UiMultiTouch>& c) {
  c.Field("button", &UiMultiTouch::button)
      .Field("initPos", &UiMultiTouch::initPos)
      .Field("pressing", &UiMultiTouch::pressing)
      .Field("Using", &UiMultiTouch::Using)
      .Field("Text1", &UiMultiTouch::Text1)
      .Static("Xvalue", &UiMultiTouch::Xvalue)
      .Static("Yvalue", &UiMultiTouch::Yvalue);
}
