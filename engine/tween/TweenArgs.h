#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace eng {

// The named arguments of one tween: target axes "x", "y", "z", alpha "a", "time" (seconds,
// default 1), "delay", "easeType" (default easeOutExpo) and "islocal" for moves. Axes left out
// keep their current value.
struct TweenArgs {
  std::optional<float> x, y, z, a;
  float time = 1.f;
  float delay = 0.f;
  EaseType easeType = Ease::kDefault;
  bool isLocal = false;
  std::function<void()> onComplete;

  TweenArgs& X(float v) { return x = v, *this; }
  TweenArgs& Y(float v) { return y = v, *this; }
  TweenArgs& Z(float v) { return z = v, *this; }
  TweenArgs& A(float v) { return a = v, *this; }
  TweenArgs& Time(float seconds) { return time = seconds, *this; }
  TweenArgs& Delay(float seconds) { return delay = seconds, *this; }
  TweenArgs& EaseCurve(EaseType type) { return easeType = type, *this; }
  // Throws std::invalid_argument naming an unknown curve.
  TweenArgs& EaseCurve(std::string_view name);
  TweenArgs& IsLocal(bool local) { return isLocal = local, *this; }
  TweenArgs& OnComplete(std::function<void()> f) { return onComplete = std::move(f), *this; }

  // The hash form: {{"x", 0}, {"time", 0.5}, {"easeType", "easeInBounce"}}. Keys ignore letter
  // case; an unknown key or a value of the wrong kind throws std::invalid_argument naming it.
  static TweenArgs FromHash(const nlohmann::json& hash);

  // `base` with the given axes replaced.
  glm::vec3 Apply(glm::vec3 base) const;
  // The given axes as amounts, 0 for the others (punches).
  glm::vec3 Amounts() const { return {x.value_or(0.f), y.value_or(0.f), z.value_or(0.f)}; }
};

}  // namespace eng
