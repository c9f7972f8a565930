/*
 * Answers slot questions from one fixed table, combined with the player's stored progress. The
 * gate and the scene come from the same row, and the choice of target builds on both. Nothing is
 * written here; the gate keys are only read.
 */
#include "state/LevelSlots.h"

#include <array>
#include <string_view>

#include "engine/store/PrefStore.h"

namespace {
struct Slot {
  std::string_view scene;
  std::string_view gate;
};

// Position is the slot number minus one, so inserting a row renumbers those after it. Slot 6 is
// "Level5", gated, right after the assistant level in slot 5; slots 11, 16 and 21 follow the same
// pattern.
constexpr std::array<Slot, LevelSlots::kClassicSlots> kSlots = {{
    {"Level1", ""},           {"Level2", ""},           {"Level3", ""},           {"Level4", ""},
    {"AssistantLevel1", ""},  {"Level5", "secondAsstdone"}, {"Level6", ""},       {"Level7", ""},
    {"Level8", ""},           {"AssistantLevel2", ""},  {"Level9", "ThirdAsstdone"}, {"Level10", ""},
    {"Level11", ""},          {"Level12", ""},          {"AssistantLevel3", ""},  {"Level13", "FourthAsstdone"},
    {"Level14", ""},          {"Level15", ""},          {"Level16", ""},          {"AssistantLevel4", ""},
    {"Level17", "BossAsst"},  {"Level18", ""},          {"Level19", ""},          {"Level20", ""},
    {"BossLevel", ""},
}};

const Slot* Find(int slot) { return slot >= 1 && slot <= LevelSlots::kClassicSlots ? &kSlots[slot - 1] : nullptr; }
}  // namespace

std::string LevelSlots::SceneOf(int slot) {
  const Slot* s = Find(slot);
  return s ? std::string(s->scene) : std::string();
}

std::string LevelSlots::GateOf(int slot) {
  const Slot* s = Find(slot);
  return s ? std::string(s->gate) : std::string();
}

bool LevelSlots::ShowsPopUps(int slot, const eng::PrefStore& prefs) {
  // Slot 1 has no gate in the table: only the value 1 brings the pop-ups, while 0 or 2 loads
  // "Level1".
  if (slot == 1) return prefs.GetInt("IsIntroDone") == 1;
  const std::string gate = GateOf(slot);
  return !gate.empty() && prefs.GetInt(gate) <= 0;
}

// A slot outside the table, such as 0, has no gate and no scene, so the result is empty.
std::string LevelSlots::TargetOf(int slot, const eng::PrefStore& prefs) {
  return ShowsPopUps(slot, prefs) ? "AllPopUpScene" : SceneOf(slot);
}
