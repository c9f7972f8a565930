/*
 * Turns linear progress t into eased progress, and translates curve types to and from their text
 * names. Evaluate pins both ends, then picks a formula by type; most in-out curves are built by
 * passing the matching ease-in to InOut, and several ease-outs are an ease-in turned around or the
 * reverse. Punch stands apart, since it returns to 0 instead of reaching 1. Nothing here keeps
 * state, so the calls can come in any order.
 */
#include "engine/tween/Ease.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Named {
  EaseType type;
  const char* name;
};

// Read in both directions: FromName searches by text, Name by type. A type without a row here
// could not be found by name, and Name would report it as "linear".
constexpr Named kNames[] = {
    {EaseType::Linear, "linear"},
    {EaseType::Spring, "spring"},
    {EaseType::EaseInQuad, "easeInQuad"},
    {EaseType::EaseOutQuad, "easeOutQuad"},
    {EaseType::EaseInOutQuad, "easeInOutQuad"},
    {EaseType::EaseInCubic, "easeInCubic"},
    {EaseType::EaseOutCubic, "easeOutCubic"},
    {EaseType::EaseInOutCubic, "easeInOutCubic"},
    {EaseType::EaseInQuart, "easeInQuart"},
    {EaseType::EaseOutQuart, "easeOutQuart"},
    {EaseType::EaseInOutQuart, "easeInOutQuart"},
    {EaseType::EaseInQuint, "easeInQuint"},
    {EaseType::EaseOutQuint, "easeOutQuint"},
    {EaseType::EaseInOutQuint, "easeInOutQuint"},
    {EaseType::EaseInSine, "easeInSine"},
    {EaseType::EaseOutSine, "easeOutSine"},
    {EaseType::EaseInOutSine, "easeInOutSine"},
    {EaseType::EaseInExpo, "easeInExpo"},
    {EaseType::EaseOutExpo, "easeOutExpo"},
    {EaseType::EaseInOutExpo, "easeInOutExpo"},
    {EaseType::EaseInCirc, "easeInCirc"},
    {EaseType::EaseOutCirc, "easeOutCirc"},
    {EaseType::EaseInOutCirc, "easeInOutCirc"},
    {EaseType::EaseInBounce, "easeInBounce"},
    {EaseType::EaseOutBounce, "easeOutBounce"},
    {EaseType::EaseInOutBounce, "easeInOutBounce"},
    {EaseType::EaseInBack, "easeInBack"},
    {EaseType::EaseOutBack, "easeOutBack"},
    {EaseType::EaseInOutBack, "easeInOutBack"},
    {EaseType::EaseInElastic, "easeInElastic"},
    {EaseType::EaseOutElastic, "easeOutElastic"},
    {EaseType::EaseInOutElastic, "easeInOutElastic"},
};

// Four parabolas of equal steepness n. Because n = d * d, the first one reaches exactly 1 at t =
// 1/d. For t = 0.5 the second arc applies: u = 0.5 - 1.5/2.75 = -0.0455, so the result is 0.0156 +
// 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  // `centre` is the arc's lowest point in units of 1/d and `base` its height there. The pairs are
  // matched so that each arc meets its neighbour at 1: the second is 0.5/d wide on either side,
  // which adds 0.25 to its base of 0.75. Changing one number of a pair makes the curve jump.
  auto arc = [&](float centre, float base) {
    const float u = t - centre / d;
    return n * u * u + base;
  };
  if (t < 2.f / d) return arc(1.5f, 0.75f);
  if (t < 2.5f / d) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

float OutElastic(float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  // s is a quarter period, so the sine is -1 at t = 0 and the sum starts at 0. At t = 1 the
  // formula would still be about 0.0005 away from 1, which the check above removes.
  constexpr float p = 0.3f, s = p / 4.f;
  return std::pow(2.f, -10.f * t) * std::sin((t - s) * (2.f * kPi) / p) + 1.f;
}

// The same curve as OutElastic run backwards, equal to 1 - OutElastic(1 - t): the swings grow
// towards the end.
float InElastic(float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  constexpr float p = 0.3f, s = p / 4.f;
  return -(std::pow(2.f, 10.f * (t - 1.f)) * std::sin((t - 1.f - s) * (2.f * kPi) / p));
}

// Mirrors an ease-in into an in-out curve.
template <class F>
float InOut(float t, F in) {
  // The first half plays `in` at double speed and half height, the second plays it backwards from
  // the end. With a square, t = 0.25 gives in(0.5) * 0.5 = 0.125 and t = 0.75 gives 0.875. The
  // halves join at 0.5 only if in(1) is 1.
  return t < 0.5f ? in(2.f * t) * 0.5f : 1.f - in(2.f - 2.f * t) * 0.5f;
}

// The power is still about 0.001 at t = 0, hence the separate case for zero.
float InExpo(float t) { return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }
float InBack(float t) {
  constexpr float s = 1.70158f;
  // Negative while t is below s / (s + 1), about 0.63, which makes the pull backwards; the lowest
  // value is about -0.1 near t = 0.42. At t = 1 the bracket is 1, so the curve ends on 1.
  return t * t * ((s + 1.f) * t - s);
}
float Power(float t, int n) { return std::pow(t, static_cast<float>(n)); }

}  // namespace

float Ease::Evaluate(EaseType type, float t) {
  // Exact ends matter because some formulas miss them: EaseOutExpo would stop near 0.999. Keeping
  // t inside 0 to 1 also keeps the bases of the roots and of the fractional power in Spring from
  // going negative.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  // Both helpers return a function that holds its own copy of n, so it can be called at once or
  // handed to InOut. For example, in(2)(0.5) is 0.25 and out(2)(0.5) is 0.75.
  auto in = [](int n) { return [n](float x) { return Power(x, n); }; };
  auto out = [](int n) { return [n](float x) { return 1.f - Power(1.f - x, n); }; };
  switch (type) {
    case EaseType::Linear: return t;
    case EaseType::Spring:
      // The sine speeds up as t grows while the power of 1 - t damps it. At t = 1 both the swing
      // and the extra factor vanish, leaving 1.
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
    case EaseType::EaseInQuad: return in(2)(t);
    case EaseType::EaseOutQuad: return out(2)(t);
    case EaseType::EaseInOutQuad: return InOut(t, in(2));
    case EaseType::EaseInCubic: return in(3)(t);
    case EaseType::EaseOutCubic: return out(3)(t);
    case EaseType::EaseInOutCubic: return InOut(t, in(3));
    case EaseType::EaseInQuart: return in(4)(t);
    case EaseType::EaseOutQuart: return out(4)(t);
    case EaseType::EaseInOutQuart: return InOut(t, in(4));
    case EaseType::EaseInQuint: return in(5)(t);
    case EaseType::EaseOutQuint: return out(5)(t);
    case EaseType::EaseInOutQuint: return InOut(t, in(5));
    case EaseType::EaseInSine: return 1.f - std::cos(t * kPi * 0.5f);
    case EaseType::EaseOutSine: return std::sin(t * kPi * 0.5f);
    case EaseType::EaseInOutSine: return 0.5f * (1.f - std::cos(kPi * t));
    case EaseType::EaseInExpo: return InExpo(t);
    case EaseType::EaseOutExpo: return 1.f - std::pow(2.f, -10.f * t);
    case EaseType::EaseInOutExpo: return InOut(t, InExpo);
    case EaseType::EaseInCirc: return 1.f - std::sqrt(1.f - t * t);
    case EaseType::EaseOutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case EaseType::EaseInOutCirc: return InOut(t, [](float x) { return 1.f - std::sqrt(1.f - x * x); });
    case EaseType::EaseInBounce: return 1.f - OutBounce(1.f - t);
    case EaseType::EaseOutBounce: return OutBounce(t);
    case EaseType::EaseInOutBounce: return InOut(t, [](float x) { return 1.f - OutBounce(1.f - x); });
    case EaseType::EaseInBack: return InBack(t);
    case EaseType::EaseOutBack: return 1.f - InBack(1.f - t);
    case EaseType::EaseInOutBack: return InOut(t, InBack);
    case EaseType::EaseInElastic: return InElastic(t);
    case EaseType::EaseOutElastic: return OutElastic(t);
    case EaseType::EaseInOutElastic: return InOut(t, InElastic);
  }
  // Reached only by a value that matches no enumerator; it then behaves as linear.
  return t;
}

float Ease::Punch(float t) {
  // The formula has not quite died out at t = 1 (about 0.0008), so the end is forced to 0. In
  // between it swings both ways: about 0.59 at t = 0.075 and -0.21 at t = 0.225.
  if (t <= 0.f || t >= 1.f) return 0.f;
  constexpr float period = 0.3f;
  return std::pow(2.f, -10.f * t) * std::sin(t * (2.f * kPi) / period);
}

std::optional<EaseType> Ease::FromName(std::string_view name) {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because std::tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  for (const auto& n : kNames)
    if (same(n.name, name)) return n.type;
  return std::nullopt;
}

const char* Ease::Name(EaseType type) {
  for (const auto& n : kNames)
    if (n.type == type) return n.name;
  return "linear";
}

}  // namespace eng
