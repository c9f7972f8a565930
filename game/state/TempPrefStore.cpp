/*
 * Start overwrites both sound switches, but keeps a saved unlock count.
 */
#include "state/TempPrefStore.h"

#include "engine/store/PrefStore.h"

void TempPrefStore::Start() {
  prefs().SetInt("SoundBool", 1);
  prefs().SetInt("MusicBool", 1);
  if (!prefs().HasKey("UnLockedLevels")) prefs().SetInt("UnLockedLevels", 1);
}
