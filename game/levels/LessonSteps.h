#pragma once

namespace eng {
class PrefStore;
}

// The intro's lesson keys as the hero's moves move them on, whichever way the move was made: the HUD's
// buttons and the desktop keys both go through here, so no way of playing leaves a lesson waiting.
class LessonSteps {
 public:
  // A punch, kick or super power: the fight lesson is done once it is on screen or scheduled.
  static void Struck(eng::PrefStore& prefs);
  // A lift while the lift lesson waits; true when it moved the lesson on.
  static bool Lifted(eng::PrefStore& prefs);
  // A throw while the throw lesson waits.
  static void Thrown(eng::PrefStore& prefs);

 private:
  static bool Advance(eng::PrefStore& prefs, const char* key, int from);
};
