/*
 * Derives a switch's look from the knob's position each frame: sprite and labels change at once,
 * while the knob picture eases after. Update takes the knob's movement since lastKnobX_ off the
 * picture's local x, then steps that x towards 0, its place of rest. OnEnable has to set
 * lastKnobX_ first, or the knob's standing offset would read as a jump.
 */
#include "engine/ui/SwitchLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
float XOf(GameObject& go) {
  const auto* rt = go.GetComponent<RectTransform>();
  return rt ? rt->anchoredPosition().x : go.transform().localPosition().x;
}
void SetX(GameObject& go, float x) {
  if (auto* rt = go.GetComponent<RectTransform>()) rt->setAnchoredPosition({x, rt->anchoredPosition().y});
}
}  // namespace

float SwitchLook::KnobX() const { return knob ? knob->transform().localPosition().x : 0.f; }

bool SwitchLook::IsOn() const {
  if (!knob) return state;
  const float x = KnobX();
  // The nearer end wins, so either may be the larger x; a knob exactly midway counts as on.
  return std::abs(x - onX) <= std::abs(x - offX);
}

void SwitchLook::OnEnable() {
  lastKnobX_ = KnobX();
  if (visual && !knob) SetX(*visual, slideFrom);
  Show(IsOn());
}

void SwitchLook::Update() {
  Show(IsOn());
  if (!visual) return;
  float x = XOf(*visual);
  if (knob) {
    // For a knob going from -20 to 20 the picture's x goes from 0 to -40 and then climbs back to
    // 0.
    x -= KnobX() - lastKnobX_;  // the knob jumped: the picture stays where it was for now
    lastKnobX_ = KnobX();
  }
  // At least 1, so the step does not vanish when the ends and slideFrom are all 0.
  const float travel = std::max(1.f, std::max(std::abs(onX - offX), std::abs(slideFrom)));
  // A travel of 40 with a glideTime of 0.15 moves about 4.3 in a frame of 0.016 s. The lower bound
  // avoids dividing by zero.
  const float step = travel * time().unscaledDeltaTime() / std::max(1e-3f, glideTime);
  // The last step lands exactly on 0 instead of overshooting and swinging around it.
  SetX(*visual, std::abs(x) <= step ? 0.f : x - std::copysign(step, x));
}

void SwitchLook::Show(bool on) {
  if (auto* img = gameObject().GetComponent<Image>()) {
    const auto& sprite = on ? onSprite : offSprite;
    // A state without a sprite leaves the image's current one.
    if (sprite) img->sprite = sprite;
  }
  if (onLabel) onLabel->SetActive(on);
  if (offLabel) offLabel->SetActive(!on);
}

void SwitchLook::Describe(ClassBuilder<SwitchLook>& c) {
  c.Field("knob", &SwitchLook::knob)
      .Field("visual", &SwitchLook::visual)
      .Field("onX", &SwitchLook::onX)
      .Field("offX", &SwitchLook::offX)
      .Field("state", &SwitchLook::state)
      .Field("slideFrom", &SwitchLook::slideFrom)
      .Field("onSprite", &SwitchLook::onSprite)
      .Field("offSprite", &SwitchLook::offSprite)
      .Field("onLabel", &SwitchLook::onLabel)
      .Field("offLabel", &SwitchLook::offLabel)
      .Field("glideTime", &SwitchLook::glideTime);
}

}  // namespace eng
