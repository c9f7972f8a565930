/*
 * Shrinks the object and swaps its sprite while the pointer is down, then puts both back on
 * release. OnPointerUp and OnDisable share Release, and pressed_ makes sure each press is undone
 * once.
 */
#include "engine/ui/ButtonPress.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace eng {

void ButtonPress::OnPointerDown(const PointerEventData& /*event*/) {
  // A second press before the release would otherwise record the pressed scale and sprite as the
  // resting ones.
  if (pressed_) return;
  pressed_ = true;
  Tween::Stop(gameObject());
  restScale_ = transform().localScale();
  transform().setLocalScale(restScale_ * glm::vec3(pressedScale, pressedScale, 1.f));
  if (auto* img = gameObject().GetComponent<Image>(); img && pressedSprite) {
    restSprite_ = img->sprite;
    img->sprite = pressedSprite;
  }
}

void ButtonPress::OnPointerUp(const PointerEventData& /*event*/) { Release(true); }

// Restores the look without the punch, as a tween on an inactive object would only wait.
void ButtonPress::OnDisable() { Release(false); }

void ButtonPress::Release(bool springBack) {
  if (!pressed_) return;
  pressed_ = false;
  // Must come before the punch, which can take the current scale as the value it settles on.
  transform().setLocalScale(restScale_);
  if (auto* img = gameObject().GetComponent<Image>(); img && restSprite_) img->sprite = restSprite_;
  restSprite_.reset();
  if (springBack && punch > 0.f) Tween::PunchScale(gameObject(), TweenArgs().X(punch).Y(punch).Time(0.35f));
}

void ButtonPress::Describe(ClassBuilder<ButtonPress>& c) {
  c.Field("pressedSprite", &ButtonPress::pressedSprite)
      .Field("pressedScale", &ButtonPress::pressedScale)
      .Field("punch", &ButtonPress::punch);
}

}  // namespace eng
