#pragma once

// The autopilot on the screens between levels: which button a player taps next on each of them.
// On a level selection it takes the furthest slot open; a lost level is retried only when asked.

#include <string>
#include <vector>

#include "support/autopilot/AutopilotSenses.h"

class AutopilotScreens {
 public:
  // The button to tap now, if any.
  bool Decide(const AutopilotView& view, double now, std::string& tap);
  void Reset();
  void RetryLost(bool retry) { retryLost_ = retry; }

 private:
  static std::string FurthestSlot(const AutopilotView& view);

  double settledAt_ = -1.0;   // when taps may start on this screen
  double nextTapAt_ = 0.0;
  bool slotChosen_ = false;
  bool retryLost_ = false;
};
