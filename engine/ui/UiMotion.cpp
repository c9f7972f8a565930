/*
 * Runs one sine wave off an unscaled clock and applies it each frame to scale and position, beside
 * a steady turn. Start has to come before Update, because the pulse is measured from the scale
 * recorded there.
 */
#include "engine/ui/UiMotion.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void UiMotion::Start() { restScale_ = transform().localScale(); }

void UiMotion::Update() {
  const float dt = time().unscaledDeltaTime();
  clock_ += dt;
  // The floor keeps a zero period from dividing by zero. With period 2, phase 0 and clock 0.5 the
  // wave is at its peak of 1.
  const float wave = std::sin(glm::two_pi<float>() * (clock_ + phase) / std::max(1e-3f, period));
  if (spin != 0.f) transform().Rotate(glm::vec3(0.f, 0.f, -1.f), spin * dt);
  // Built from the resting scale, so the pulse never compounds from frame to frame.
  if (pulse != 0.f) transform().setLocalScale(restScale_ * (1.f + pulse * wave));
  if (bob != 0.f) {
    // Only the change is applied, so a layout or tween moving the element keeps working.
    if (auto* rt = gameObject().GetComponent<RectTransform>())
      rt->setAnchoredPosition(rt->anchoredPosition() + glm::vec2(0.f, bob * wave - lastBob_));
    lastBob_ = bob * wave;
  }
}

void UiMotion::Describe(ClassBuilder<UiMotion>& c) {
  c.Field("spin", &UiMotion::spin)
      .Field("bob", &UiMotion::bob)
      .Field("pulse", &UiMotion::pulse)
      .Field("period", &UiMotion::period)
      .Field("phase", &UiMotion::phase);
}

}  // namespace eng
