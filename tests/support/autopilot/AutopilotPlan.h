#pragma once

// The autopilot's choice of what to do next, from what it sees: close what freezes the level, take
// the key, enter the goal, fight the nearest enemy, pick up a health box, or stand and wait.

#include <string>

#include "support/autopilot/AutopilotIntent.h"
#include "support/autopilot/AutopilotSenses.h"

enum class AutopilotConduct {
  Play,        // play to win
  StandStill,  // never move nor attack: wait for the level to fail
  Submit,      // walk up to the nearest enemy and take its blows without hitting back
};

struct AutopilotOptions {
  AutopilotConduct conduct = AutopilotConduct::Play;
  bool dismissSaveMe = true;
  std::string walkInto;  // an object's name: the hero walks into it before anything else
};

class AutopilotPlan {
 public:
  explicit AutopilotPlan(AutopilotOptions options) : options_(options) {}
  AutopilotIntent Decide(const AutopilotView& view, double now);
  void Reset();

 private:
  bool Dismiss(const AutopilotView& view, AutopilotIntent& out);
  void Fight(const AutopilotView& view, const SeenThing& enemy, double now, AutopilotIntent& out);
  static const SeenThing* Nearest(const std::vector<SeenThing>& things, glm::vec3 from);

  AutopilotOptions options_;
  double nextTapAt_ = 0.0;
  double nextBlowAt_ = 0.0;
  int blows_ = 0;
};
