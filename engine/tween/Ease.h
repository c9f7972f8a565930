#pragma once

#include <optional>
#include <string_view>

#include "engine/tween/EaseType.h"

namespace eng {

// Easing curves on normalised time: f(0) = 0 and f(1) = 1; springs, backs, bounces and elastics
// overshoot in between.
class Ease {
 public:
  static constexpr EaseType kDefault = EaseType::EaseOutExpo;

  static float Evaluate(EaseType type, float t);
  // "easeInQuart", "linear", ... (letter case ignored); empty when unknown.
  static std::optional<EaseType> FromName(std::string_view name);
  static const char* Name(EaseType type);
  // The decaying oscillation of a punch: 0 at both ends.
  static float Punch(float t);
};

}  // namespace eng
