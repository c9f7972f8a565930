#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class PrefStore;
}

// The progress steps the three level selection screens share.
class LevelProgress {
 public:
  // "UnLockedLevels" 1 and the four story gates 0 when absent; a stored value above 25 becomes 25.
  static void CreateClassicKeys(eng::PrefStore& prefs);
  // Unlocked slots show their button and hide their locked counterpart.
  static void ShowUnlocked(const std::vector<eng::Ref<eng::GameObject>>& all,
                           const std::vector<eng::Ref<eng::GameObject>>& locked, int unlocked);
  // The slot a button name "1".."last" stands for, 0 for any other name.
  static int SlotNumber(const std::string& name, int last);
};
