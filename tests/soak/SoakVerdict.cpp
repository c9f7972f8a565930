#include "soak/SoakVerdict.h"

#include <fmt/format.h>

#include <algorithm>

bool SoakVerdict::IsLevel(const std::string& scene) {
  static const char* const kScreens[] = {"LevelComplete", "LevelFail", "LevelSelection", "LevelSelectionNew"};
  if (std::find(std::begin(kScreens), std::end(kScreens), scene) != std::end(kScreens)) return false;
  return scene.rfind("Level", 0) == 0 || scene == "IntroLevel" || scene == "BossLevel" ||
         scene.rfind("AssistantLevel", 0) == 0;
}

namespace {

// When the first level was left: the first sample on another scene after one in a level.
double FirstLevelEnd(const std::vector<MemorySample>& samples) {
  bool inLevel = false;
  for (const MemorySample& s : samples) {
    if (SoakVerdict::IsLevel(s.scene)) inLevel = true;
    else if (inLevel) return s.at;
  }
  return -1.0;
}

double Slope(const std::vector<MemorySample>& samples, double from) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const MemorySample& s : samples) {
    if (s.at <= from) continue;
    n += 1, sx += s.at, sy += s.mb, sxx += s.at * s.at, sxy += s.at * s.mb;
  }
  const double d = n * sxx - sx * sx;
  return n < 2 || d <= 0 ? 0.0 : (n * sxy - sx * sy) / d * 600.0;
}

}  // namespace

SoakVerdict SoakVerdict::Judge(const std::vector<MemorySample>& samples, const SoakBounds& bounds) {
  SoakVerdict v;
  const double left = FirstLevelEnd(samples);
  if (left < 0.0) return v;
  v.warmUpEndsAt = left + bounds.settleSeconds;
  bool after = false;
  for (const MemorySample& s : samples) {
    if (s.at <= v.warmUpEndsAt) v.baselineMb = std::max(v.baselineMb, s.mb);
    else after = true, v.peakMb = std::max(v.peakMb, s.mb);
  }
  if (!after) return v;
  v.judged = true;
  v.flat = v.peakMb <= v.baselineMb + bounds.boundMb;
  v.slopeMbPer10Min = Slope(samples, v.warmUpEndsAt);
  return v;
}

std::string SoakVerdict::Describe(const SoakBounds& bounds) const {
  if (!judged) return "memory not judged: the run ended within the warm-up";
  return fmt::format("memory {}: peak {:.1f} MB after {:.0f} s against {:.1f} MB up to then (bound +{:.0f} MB), "
                     "slope {:+.2f} MB per 10 min",
                     flat ? "flat" : "GROWS", peakMb, warmUpEndsAt, baselineMb, bounds.boundMb, slopeMbPer10Min);
}
