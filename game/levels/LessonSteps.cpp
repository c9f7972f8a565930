/*
 * Moves a stored lesson number up by one only from the exact step named, so a move made early or
 * twice leaves the lesson as it is.
 */
#include "levels/LessonSteps.h"

#include "engine/store/PrefStore.h"

bool LessonSteps::Advance(eng::PrefStore& prefs, const char* key, int from) {
  if (prefs.GetInt(key) != from) return false;
  prefs.SetInt(key, from + 1);
  return true;
}

void LessonSteps::Struck(eng::PrefStore& prefs) { Advance(prefs, "CanShowPunchHelp", 2); }

bool LessonSteps::Lifted(eng::PrefStore& prefs) { return Advance(prefs, "ShowingLiftIcon", 2); }

void LessonSteps::Thrown(eng::PrefStore& prefs) { Advance(prefs, "ShowingLiftIcon", 4); }
