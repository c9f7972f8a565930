#pragma once

// Whether a soak's memory curve stayed flat. The first level and the minutes after it are the
// warm-up (first loads of each asset, the allocators' pools and the sanitizer's quarantine filling,
// the chain's early levels growing in size up to its second story gate); the peak of the rest of the
// run may exceed the warm-up's peak by at most `boundMb`. And a level played again (a retry, a
// replay of the last slot) may peak at most `boundMb` above its first play, however heavy it is.

#include <string>
#include <vector>

#include "soak/MemorySampler.h"

struct SoakBounds {
  double settleSeconds = 600.0;  // after the first level ends, still warm-up
  double boundMb = 48.0;
};

struct SoakVerdict {
  bool judged = false;  // false: the run ended before the warm-up did
  bool flat = true;
  double warmUpEndsAt = -1.0;
  double baselineMb = 0.0;  // the peak up to the end of the warm-up
  double peakMb = 0.0;      // the peak after it
  double slopeMbPer10Min = 0.0;  // least-squares slope after the warm-up
  // The level played again whose peak rose most above its first play's (empty: none was).
  std::string replayed;
  double replayFirstMb = 0.0, replayPeakMb = 0.0;
  std::string Describe(const SoakBounds& bounds) const;

  static SoakVerdict Judge(const std::vector<MemorySample>& samples, const SoakBounds& bounds);
  // A playable level's scene (not a screen between levels).
  static bool IsLevel(const std::string& scene);
};
