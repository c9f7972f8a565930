// Whole games played by the autopilot through the player's inputs: the classic screens from a fresh
// install (splash, story, menu, the story pop-ups, the intro, then every level slot in order through
// the kidnap scenes to the boss) with the store checked at the end against the payouts of the
// level-complete screen; and the services screens from "MenuNew" through three levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GameRun.h"
#include "enemies/EnemyController.h"
#include "hero/NewTouch.h"
#include "support/autopilot/Autopilot.h"

using nlohmann::json;

namespace {

// The classic level-complete screen's payout for winning the frontier slot, by the new "UnLockedLevels".
int FrontierCoins(int unlocked) { return unlocked <= 10 ? 7000 : unlocked <= 19 ? 14000 : 21000; }
constexpr int kReplayCoins = 1500;
constexpr int kLevelUpCoins = 1000;
const std::vector<int> kLevelUps = {3, 6, 10, 13, 17, 20, 24};
constexpr int kSlots = 25;

// The level scenes of a scene trace, in order.
std::vector<std::string> Levels(const std::vector<std::string>& trace) {
  static const std::vector<std::string> kScreens = {"LevelComplete", "LevelFail", "LevelSelectionNew", "LevelSelection"};
  std::vector<std::string> out;
  for (const std::string& s : trace) {
    const bool numbered = s.rfind("Level", 0) == 0 && std::find(kScreens.begin(), kScreens.end(), s) == kScreens.end();
    if (numbered || s == "IntroLevel" || s == "BossLevel" || s.rfind("AssistantLevel", 0) == 0) out.push_back(s);
  }
  return out;
}

// Disabled until the autopilot wins every slot (see the unwon levels of LevelAutopilotTest.cpp).
TEST(Playthrough, DISABLED_ClassicFromAFreshInstallToTheBossPaysEverySlot) {
  EnemyController::NoOfEnemiesDead = 0;
  NewTouch::InputVector = glm::vec3(0.f);
  e2e::GameRun run;
  AutopilotSettings pilot;
  pilot.stopAt = "LevelComplete";
  pilot.stopAfter = "BossLevel";
  run.install = Autopilot::Installer(pilot);
  ASSERT_EQ(run.Run({"--seconds", "4000"}), 0);
  const std::vector<std::string> scenes = run.Names();
  std::printf("[ autopilot ] classic playthrough: %zu scenes, the boss won at %.2f s of game time\n", scenes.size(),
              run.Trace().empty() ? 0.0 : run.Trace().back().at);
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back(), "LevelComplete") << "the boss level won";
  const std::vector<std::string> opening(scenes.begin(), scenes.begin() + std::min<std::size_t>(scenes.size(), 8));
  EXPECT_EQ(opening, (std::vector<std::string>{"SampleScene", "Splash", "story", "Loading", "Menu", "AllPopUpScene",
                                                "Loading", "IntroLevel"}));
  const std::vector<std::string> levels = Levels(scenes);
  const std::vector<std::string> order = {
      "IntroLevel", "Level1",  "Level2",  "Level3",          "Level4",  "AssistantLevel1", "Level5",
      "Level6",     "Level7",  "Level8",  "AssistantLevel2", "Level9",  "Level10",         "Level11",
      "Level12",    "AssistantLevel3", "Level13", "Level14", "Level15", "Level16",         "AssistantLevel4",
      "Level17",    "Level18", "Level19", "Level20",         "BossLevel"};
  EXPECT_EQ(levels, order) << "each slot once, in order, every one won at the first try";
  for (const char* cut : {"Kidnap1", "Kidnap2"})
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), cut), 1) << cut;

  // The intro pays as a replay (the splash made slot 1 the frontier); each slot then opens the next.
  int coins = kReplayCoins;
  for (int slot = 1; slot <= kSlots; ++slot) coins += FrontierCoins(std::min(slot + 1, kSlots));
  // The level-up card, shown when a win leaves one of its values, pays on "ok"; the boss's card is
  // never reached (the run ends on its screen) and 25 is no level-up value.
  coins += kLevelUpCoins * static_cast<int>(kLevelUps.size());
  EXPECT_EQ(run.StoreSubset({{"TotalScore", 0}, {"UnLockedLevels", 0}, {"IsIntroDone", 0}, {"secondAsstdone", 0},
                             {"ThirdAsstdone", 0}, {"FourthAsstdone", 0}, {"BossAsst", 0}, {"LevelUpCount", 0}}),
            json({{"TotalScore", coins}, {"UnLockedLevels", kSlots}, {"IsIntroDone", 2}, {"secondAsstdone", 1},
                  {"ThirdAsstdone", 1}, {"FourthAsstdone", 1}, {"BossAsst", 1},
                  {"LevelUpCount", 1 + static_cast<int>(kLevelUps.size())}}));
}

// Disabled while "Level2" and "Level3" are among the unwon levels of LevelAutopilotTest.cpp.
TEST(Playthrough, DISABLED_ServicesFromMenuNewThroughThreeLevels) {
  EnemyController::NoOfEnemiesDead = 0;
  NewTouch::InputVector = glm::vec3(0.f);
  e2e::GameRun run;
  AutopilotSettings pilot;
  pilot.stopAt = "LevelComplete";
  pilot.stopAfter = "Level3";
  run.install = Autopilot::Installer(pilot);
  ASSERT_EQ(run.Run({"--screens", "services", "--scene", "MenuNew", "--seconds", "900"}), 0);
  const std::vector<std::string> scenes = run.Names();
  std::printf("[ autopilot ] services run: three levels won by %.2f s of game time\n",
              run.Trace().empty() ? 0.0 : run.Trace().back().at);
  EXPECT_EQ(scenes, (std::vector<std::string>{"MenuNew", "CharSel", "LevelSelection", "Loading", "Level1",
                                               "LevelComplete", "CharSel", "LevelSelection", "Loading", "Level2",
                                               "LevelComplete", "CharSel", "LevelSelection", "Loading", "Level3",
                                               "LevelComplete"}));
  // The services screen pays 4000 for each frontier win and opens the next of its 15 levels.
  EXPECT_EQ(run.StoreSubset({{"TotalScore", 0}, {"UnLockedLevels", 0}}),
            json({{"TotalScore", 3 * 4000}, {"UnLockedLevels", 4}}));
}

}  // namespace
