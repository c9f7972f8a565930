/*
 * Start turns the selected character's number into a key prefix, and Wear uses each key to switch
 * on one item. Nothing is switched off here, so items have to start inactive.
 */
#include "hero/ActivatingProps.h"

#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"

void ActivatingProps::Start() {
  const int n = prefs().GetInt("SelectedChar");
  // A selection outside 1 to 9 leaves all props untouched.
  if (n < 1 || n > 9) return;
  const std::string prefix = "Player" + std::to_string(n);
  Wear(Weapons, prefix + "SelectedWeaponNo");
  Wear(Hats, prefix + "SelectedHatNo");
  Wear(SunGlasses, prefix + "SelectedGlassesNo");
  Wear(Masks, prefix + "SelectedMaskNo");
}

void ActivatingProps::Wear(const std::vector<eng::Ref<eng::GameObject>>& items, const std::string& key) {
  const int k = prefs().GetInt(key);
  // Stored numbers count from 1: 2 switches on `items[1]`, while 0 or a number past the end wears
  // nothing.
  if (k <= 0 || k > static_cast<int>(items.size())) return;
  if (eng::GameObject* item = items[static_cast<size_t>(k - 1)].get()) item->SetActive(true);
}

void ActivatingProps::Describe(eng::ClassBuilder<ActivatingProps>& c) {
  c.Field("Weapons", &ActivatingProps::Weapons)
      .Field("Hats", &ActivatingProps::Hats)
      .Field("SunGlasses", &ActivatingProps::SunGlasses)
      .Field("Masks", &ActivatingProps::Masks);
}
