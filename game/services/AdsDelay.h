/*
 * Holds three ad delays, 0 until filled in, and lists them by name for a visitor.
 */
#pragma once

// Seconds between interstitials and before the level-end ones.
struct AdsDelay {
  static constexpr bool kIsRecord = true;

  float AdToAdDelay = 0.f;
  float LevelCompletedDelay = 0.f;
  float LevelFailedDelay = 0.f;

  // Self can be const or not, so one list can serve both reading and filling.
  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("AdToAdDelay", s.AdToAdDelay);
    v("LevelCompletedDelay", s.LevelCompletedDelay);
    v("LevelFailedDelay", s.LevelFailedDelay);
  }
};
