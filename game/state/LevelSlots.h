#pragma once

#include <string>

namespace eng {
class PrefStore;
}

// The classic screen set's 25 level slots: which scene each loads and which story gate holds it back.
class LevelSlots {
 public:
  static constexpr int kClassicSlots = 25;
  static constexpr int kServicesSlots = 15;

  // Scene of a 1-based slot ("" outside 1..25).
  static std::string SceneOf(int slot);
  // The story gate key of a slot, "" when ungated.
  static std::string GateOf(int slot);
  // True while the slot must show the dialogue pop-ups instead: its gate is still 0, or slot 1
  // while the intro is done but its pop-up not yet seen ("IsIntroDone" 1).
  static bool ShowsPopUps(int slot, const eng::PrefStore& prefs);
  // What choosing the slot loads: its scene, or "AllPopUpScene".
  static std::string TargetOf(int slot, const eng::PrefStore& prefs);
  static std::string ServicesSceneOf(int slot) { return "Level" + std::to_string(slot); }
};
