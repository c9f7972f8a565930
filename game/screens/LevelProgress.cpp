/*
 * Fills in missing progress keys, toggles slot buttons and parses slot names for the level
 * selection screens.
 */
#include "screens/LevelProgress.h"

#include <charconv>

#include "engine/store/PrefStore.h"
#include "screens/ScreenObjects.h"
#include "state/LevelSlots.h"

void LevelProgress::CreateClassicKeys(eng::PrefStore& prefs) {
  if (!prefs.HasKey("UnLockedLevels")) prefs.SetInt("UnLockedLevels", 1);
  for (const char* gate : {"secondAsstdone", "ThirdAsstdone", "FourthAsstdone", "BossAsst"})
    if (!prefs.HasKey(gate)) prefs.SetInt(gate, 0);
  if (prefs.GetInt("UnLockedLevels") >= LevelSlots::kClassicSlots)
    prefs.SetInt("UnLockedLevels", LevelSlots::kClassicSlots);
}

void LevelProgress::ShowUnlocked(const std::vector<eng::Ref<eng::GameObject>>& all,
                                 const std::vector<eng::Ref<eng::GameObject>>& locked, int unlocked) {
  // Covers indices 0 to unlocked - 1, so 3 touches entries 0, 1 and 2; later slots keep the state
  // the scene gave them.
  for (int i = 0; i < unlocked; ++i) {
    ScreenObjects::SetActive(ScreenObjects::At(all, i), true);
    ScreenObjects::SetActive(ScreenObjects::At(locked, i), false);
  }
}

int LevelProgress::SlotNumber(const std::string& name, int last) {
  int n = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must be a number: with last 25, "12" gives 12, while "12a", "26" and an empty
  // name give 0.
  if (ec != std::errc() || end != name.data() + name.size()) return 0;
  return n >= 1 && n <= last ? n : 0;
}
