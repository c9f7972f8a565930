// Whole games played by the autopilot through the player's inputs: the classic screens from a fresh
// install (splash, story, menu, the story pop-ups, the intro, then the level slots in order through
// the kidnap scenes to the boss) with every scene on the way and the store at the end checked against
// what the slot table and the level-complete screen's pay-out table say; and the services screens from
// "MenuNew" through three levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/autopilot/Autopilot.h"

using nlohmann::json;

namespace {

// The classic slot table. `popUps`: on a first play the slot's selection leads through the story
// pop-ups before the level (slot 1 once the intro is done, the gated slots while their gate is 0);
// `gate` is the story gate those pop-ups open.
struct Slot {
  const char* scene;
  bool popUps;
  const char* gate;
};
const Slot kSlotTable[] = {
    {"Level1", true, nullptr},           {"Level2", false, nullptr},  {"Level3", false, nullptr},
    {"Level4", false, nullptr},          {"AssistantLevel1", false, nullptr},
    {"Level5", true, "secondAsstdone"},  {"Level6", false, nullptr},  {"Level7", false, nullptr},
    {"Level8", false, nullptr},          {"AssistantLevel2", false, nullptr},
    {"Level9", true, "ThirdAsstdone"},   {"Level10", false, nullptr}, {"Level11", false, nullptr},
    {"Level12", false, nullptr},         {"AssistantLevel3", false, nullptr},
    {"Level13", true, "FourthAsstdone"}, {"Level14", false, nullptr}, {"Level15", false, nullptr},
    {"Level16", false, nullptr},         {"AssistantLevel4", false, nullptr},
    {"Level17", true, "BossAsst"},       {"Level18", false, nullptr}, {"Level19", false, nullptr},
    {"Level20", false, nullptr},         {"BossLevel", false, nullptr},
};
constexpr int kSlots = static_cast<int>(std::size(kSlotTable));

// The classic level-complete screen: a frontier win pays by the band of the new "UnLockedLevels"
// (capped at the last slot), a replay pays less; a level-up card, shown when the new value is one of
// its values, pays on "ok". "Next" goes through a kidnap scene at these values of "UnLockedLevels".
struct Band {
  int upTo;
  int coins;
};
const Band kBands[] = {{10, 7000}, {19, 14000}, {kSlots, 21000}};
constexpr int kReplayCoins = 1500;
const std::vector<int> kLevelUps = {3, 6, 10, 13, 17, 20, 24};
constexpr int kLevelUpCoins = 1000;
struct Kidnap {
  int unlocked;
  const char* scene;
};
const Kidnap kKidnaps[] = {{6, "Kidnap1"}, {16, "Kidnap2"}};
// The services level-complete screen's pay for a frontier win.
constexpr int kServicesFrontierCoins = 4000;

int BandCoins(int unlocked) {
  for (const Band& b : kBands)
    if (unlocked <= b.upTo) return b.coins;
  return kBands[std::size(kBands) - 1].coins;
}

bool LevelUp(int unlocked) { return std::find(kLevelUps.begin(), kLevelUps.end(), unlocked) != kLevelUps.end(); }

struct Expected {
  std::vector<std::string> scenes;
  json store;
};

// The scenes from a level-complete screen that left "UnLockedLevels" at `slot` through that slot's
// level and its own level-complete screen.
void AppendSlot(std::vector<std::string>& scenes, int slot) {
  for (const Kidnap& k : kKidnaps)
    if (slot == k.unlocked) scenes.push_back(k.scene);
  const Slot& s = kSlotTable[slot - 1];
  scenes.insert(scenes.end(), {"CharSel", "LevelSelectionNew", "Loading"});
  if (s.popUps) scenes.insert(scenes.end(), {"AllPopUpScene", "Loading"});
  scenes.insert(scenes.end(), {s.scene, "LevelComplete"});
}

// What the level-complete screen pays for winning the frontier slot `slot`, and the value it leaves.
int FrontierWin(int slot, int& unlocked) {
  unlocked = std::min(slot + 1, kSlots);
  return BandCoins(unlocked);
}

// A fresh install played through slot `last` and stopped on its level-complete screen, before that
// screen's level-up card.
Expected ClassicThrough(int last) {
  Expected e;
  e.scenes = {"SampleScene", "Splash", "story", "Loading", "Menu", "AllPopUpScene", "Loading", "IntroLevel",
              "LevelComplete"};
  // The splash made slot 1 the frontier before any slot was chosen: the intro pays as a replay.
  int coins = kReplayCoins, unlocked = 1, levelUps = 0;
  json gates = json::object();
  for (int slot = 1; slot <= last; ++slot) {
    AppendSlot(e.scenes, slot);
    coins += FrontierWin(slot, unlocked);
    if (LevelUp(unlocked) && slot < last) coins += kLevelUpCoins, ++levelUps;
  }
  for (int slot = 1; slot <= kSlots; ++slot)
    if (const char* gate = kSlotTable[slot - 1].gate) gates[gate] = slot <= last ? 1 : 0;
  // The intro's win makes "IsIntroDone" 1, the first slot's pop-ups 2.
  e.store = {{"TotalScore", coins},
             {"UnLockedLevels", unlocked},
             {"IsIntroDone", 2},
             {"LevelUpCount", levelUps ? json(1 + levelUps) : json()}};
  e.store.update(gates);
  return e;
}

json StoreKeys(const json& expected) {
  json keys = json::object();
  for (const auto& [k, v] : expected.items()) keys[k] = 0;
  return keys;
}

// A level lost and retried as a player would: "LevelFail", its "Retry" through "Loading", the level
// again. Removes each such detour and counts them, leaving the scenes of a game won at every try.
int DropRetries(std::vector<std::string>& scenes) {
  int retries = 0;
  for (size_t i = 1; i + 2 < scenes.size();) {
    if (scenes[i] == "LevelFail" && scenes[i + 1] == "Loading" && scenes[i + 2] == scenes[i - 1]) {
      scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(i), scenes.begin() + static_cast<std::ptrdiff_t>(i + 3));
      ++retries;
    } else {
      ++i;
    }
  }
  return retries;
}

// Plays the classic screens from a fresh install until the level-complete screen of slot `last`. A
// lost level is retried (a lost fight pays nothing, so the store ends as after first-try wins), at
// most `retries` times in the whole run.
void PlayClassicThrough(int last, double seconds, int retries) {
  e2e::GameRun run;
  AutopilotSettings pilot;
  pilot.stopAt = "LevelComplete";
  pilot.stopAfter = kSlotTable[last - 1].scene;
  pilot.retryLost = retries > 0;
  run.install = Autopilot::Installer(pilot);
  ASSERT_EQ(run.Run({"--seconds", std::to_string(seconds)}), 0);
  std::vector<std::string> scenes = run.Names();
  const size_t played = scenes.size();
  const int retried = DropRetries(scenes);
  std::printf("[ autopilot ] classic playthrough to %s: %zu scenes, %d levels retried, ended at %.2f s of game time\n",
              pilot.stopAfter.c_str(), played, retried, run.Trace().empty() ? 0.0 : run.Trace().back().at);
  const Expected want = ClassicThrough(last);
  EXPECT_EQ(scenes, want.scenes) << "every screen, pop-up scene and gate on the way, each slot won";
  EXPECT_LE(retried, retries);
  EXPECT_EQ(run.StoreSubset(StoreKeys(want.store)), want.store);
}

TEST(Playthrough, ALostLevelsRetryIsTakenOutOfTheScenes) {
  std::vector<std::string> scenes = {"Loading", "Level7", "LevelFail", "Loading", "Level7", "LevelFail",
                                     "Loading", "Level7", "LevelComplete", "LevelFail", "Loading", "Level8"};
  EXPECT_EQ(DropRetries(scenes), 2);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Level7", "LevelComplete", "LevelFail", "Loading", "Level8"}));
}

// The screens of a fresh install, the intro and the first slot, which goes through the story pop-ups.
TEST(Playthrough, ClassicFromAFreshInstallThroughTheFirstSlot) { PlayClassicThrough(1, 900, 0); }

// The whole classic game through the kidnap scenes to the boss. Each level alone is won at the first
// try (LevelAutopilotTest); in the chain the enemies' draws fall differently, so a fight may be lost
// and retried, as a player would.
TEST(Playthrough, ClassicFromAFreshInstallToTheBossPaysEverySlot) { PlayClassicThrough(kSlots, 6000, 3); }

// Mid-game on the classic screens, from the level-complete screen of a frontier win of the slot before
// each story gate (the win itself is the level tests' part): the pay-out and level-up card, a kidnap
// scene, the character and level selection, the gate's story pop-ups, until the next slot's level loads.
class ClassicPlaythroughSegment : public ::testing::TestWithParam<int> {};

TEST_P(ClassicPlaythroughSegment, AfterTheWinGoesOnThroughTheScreensToTheNextLevel) {
  const int slot = GetParam();
  e2e::GameRun run;
  AutopilotSettings pilot;
  pilot.stopAt = kSlotTable[slot].scene;
  run.install = Autopilot::Installer(pilot);
  const std::string at = std::to_string(slot);
  std::vector<std::string> args = {"--scene",   "LevelComplete",       "--set-int", "SelectedChar=1",
                                   "--set-int", "IsIntroDone=2",       "--set-int", "UnLockedLevels=" + at,
                                   "--set-int", "ClickedLevel=" + at, "--seconds", "300"};
  json gates = json::object();
  for (int s = 1; s <= kSlots; ++s)
    if (const char* gate = kSlotTable[s - 1].gate) {
      args.insert(args.end(), {"--set-int", std::string(gate) + "=" + (s <= slot ? "1" : "0")});
      gates[gate] = s <= slot + 1 ? 1 : 0;
    }
  ASSERT_EQ(run.Run(args), 0);
  std::vector<std::string> want = {"LevelComplete"};
  AppendSlot(want, slot + 1);
  want.pop_back();  // the run stops as the next level loads
  EXPECT_EQ(run.Names(), want);
  int unlocked = 0;
  int coins = FrontierWin(slot, unlocked);
  if (LevelUp(unlocked)) coins += kLevelUpCoins;
  json store = {{"TotalScore", coins}, {"UnLockedLevels", unlocked}};
  store.update(gates);
  EXPECT_EQ(run.StoreSubset(StoreKeys(store)), store);
}

INSTANTIATE_TEST_SUITE_P(BeforeEachGate, ClassicPlaythroughSegment, ::testing::Values(5, 10, 15, 20),
                         [](const auto& info) { return std::string(kSlotTable[info.param - 1].scene); });

// The services screens from "MenuNew" through levels 1 to `levels`, each won at the first try: the
// services level-complete screen pays 4000 for each frontier win and opens the next of its 15 levels.
void PlayServicesThrough(int levels) {
  e2e::GameRun run;
  AutopilotSettings pilot;
  pilot.stopAt = "LevelComplete";
  pilot.stopAfter = "Level" + std::to_string(levels);
  run.install = Autopilot::Installer(pilot);
  ASSERT_EQ(run.Run({"--screens", "services", "--scene", "MenuNew", "--seconds", std::to_string(300 * levels)}), 0);
  std::printf("[ autopilot ] services run: %d levels won by %.2f s of game time\n", levels,
              run.Trace().empty() ? 0.0 : run.Trace().back().at);
  std::vector<std::string> want = {"MenuNew"};
  for (int level = 1; level <= levels; ++level)
    want.insert(want.end(), {"CharSel", "LevelSelection", "Loading", "Level" + std::to_string(level), "LevelComplete"});
  EXPECT_EQ(run.Names(), want);
  EXPECT_EQ(run.StoreSubset({{"TotalScore", 0}, {"UnLockedLevels", 0}}),
            json({{"TotalScore", levels * kServicesFrontierCoins}, {"UnLockedLevels", levels + 1}}));
}

TEST(Playthrough, ServicesFromMenuNewThroughThreeLevels) { PlayServicesThrough(3); }

}  // namespace
