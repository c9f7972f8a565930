/*
 * Turns memory samples, expected in time order, into a verdict. Judge first finds where the
 * warm-up ends, because the two peaks and the slope are split at that time; the replay comparison
 * covers the whole run, warm-up included. The slope is reported but has no part in `flat`.
 */
#include "soak/SoakVerdict.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

bool SoakVerdict::IsLevel(const std::string& scene) {
  // These begin with "Level" too, so they must be ruled out before the prefix test below.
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

// Fits a line through the samples later than `from`; the factor 600 turns MB per second into MB
// per 10 minutes. Samples of 100 MB at 700 s and 106 MB at 1300 s give 0.01 MB/s, so 6. Fewer than
// two samples, or no spread in time, give 0.
double Slope(const std::vector<MemorySample>& samples, double from) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const MemorySample& s : samples) {
    if (s.at <= from) continue;
    n += 1, sx += s.at, sy += s.mb, sxx += s.at * s.at, sxy += s.at * s.mb;
  }
  const double d = n * sxx - sx * sx;
  return n < 2 || d <= 0 ? 0.0 : (n * sxy - sx * sy) / d * 600.0;
}

// Each level's first play against its later ones: a play is a run of consecutive samples on one
// level scene; the replay whose peak rose most above the first play's is kept in `v`.
void JudgeReplays(const std::vector<MemorySample>& samples, SoakVerdict& v) {
  std::map<std::string, double> first;
  double worst = 0.0;
  for (size_t i = 0; i < samples.size();) {
    size_t end = i;
    double peak = 0.0;
    for (; end < samples.size() && samples[end].scene == samples[i].scene; ++end) peak = std::max(peak, samples[end].mb);
    // Bound before `i` moves on, so it still names the play just measured.
    const std::string& scene = samples[i].scene;
    i = end;
    if (!SoakVerdict::IsLevel(scene)) continue;
    const auto [at, inserted] = first.emplace(scene, peak);
    // The first replay is kept even if it peaked lower than the first play, so `worst` can be
    // negative. With peaks 100, 110 and 105 for one level, the second play is kept with a rise of
    // 10 and the third is skipped.
    if (inserted || (!v.replayed.empty() && peak - at->second <= worst)) continue;
    worst = peak - at->second;
    v.replayed = scene, v.replayFirstMb = at->second, v.replayPeakMb = peak;
  }
}

}  // namespace

SoakVerdict SoakVerdict::Judge(const std::vector<MemorySample>& samples, const SoakBounds& bounds) {
  SoakVerdict v;
  const double left = FirstLevelEnd(samples);
  if (left < 0.0) return v;
  v.warmUpEndsAt = left + bounds.settleSeconds;
  bool after = false;
  for (const MemorySample& s : samples) {
    // A sample exactly at the boundary belongs to the warm-up, as it does in Slope.
    if (s.at <= v.warmUpEndsAt) v.baselineMb = std::max(v.baselineMb, s.mb);
    else after = true, v.peakMb = std::max(v.peakMb, s.mb);
  }
  if (!after) return v;
  v.judged = true;
  JudgeReplays(samples, v);
  v.flat = v.peakMb <= v.baselineMb + bounds.boundMb &&
           (v.replayed.empty() || v.replayPeakMb <= v.replayFirstMb + bounds.boundMb);
  v.slopeMbPer10Min = Slope(samples, v.warmUpEndsAt);
  return v;
}

std::string SoakVerdict::Describe(const SoakBounds& bounds) const {
  if (!judged) return "memory not judged: the run ended within the warm-up";
  const std::string replay =
      replayed.empty() ? "no level played twice"
                       : fmt::format("{} played again peaked at {:.1f} MB against {:.1f} MB the first time", replayed,
                                     replayPeakMb, replayFirstMb);
  return fmt::format("memory {}: peak {:.1f} MB after {:.0f} s against {:.1f} MB up to then (bound +{:.0f} MB), "
                     "slope {:+.2f} MB per 10 min; {}",
                     flat ? "flat" : "GROWS", peakMb, warmUpEndsAt, baselineMb, bounds.boundMb, slopeMbPer10Min, replay);
}
