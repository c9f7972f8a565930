#include "engine/ui/SwitchLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
void SetX(GameObject& go, float x) {
  if (auto* rt = go.GetComponent<RectTransform>()) rt->setAnchoredPosition({x, rt->anchoredPosition().y});
}
float XOf(GameObject& go) {
  const auto* rt = go.GetComponent<RectTransform>();
  return rt ? rt->anchoredPosition().x : go.transform().localPosition().x;
}
}  // namespace

bool SwitchLook::IsOn() const {
  if (!knob) return state;
  const float x = knob->transform().localPosition().x;
  return std::abs(x - onX) <= std::abs(x - offX);
}

void SwitchLook::OnEnable() {
  if (visual) SetX(*visual, IsOn() ? offX : onX);
  Show(IsOn());
}

void SwitchLook::Update() {
  const bool on = IsOn();
  Show(on);
  if (!visual) return;
  const float target = on ? onX : offX, x = XOf(*visual);
  const float step = std::abs(onX - offX) * time().unscaledDeltaTime() / std::max(1e-3f, glideTime);
  SetX(*visual, std::abs(target - x) <= step ? target : x + std::copysign(step, target - x));
}

void SwitchLook::Show(bool on) {
  if (auto* img = gameObject().GetComponent<Image>()) {
    const auto& sprite = on ? onSprite : offSprite;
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
      .Field("onSprite", &SwitchLook::onSprite)
      .Field("offSprite", &SwitchLook::offSprite)
      .Field("onLabel", &SwitchLook::onLabel)
      .Field("offLabel", &SwitchLook::offLabel)
      .Field("glideTime", &SwitchLook::glideTime);
}

}  // namespace eng
