// Every level won by the autopilot through the player's inputs alone, headless at the runner's fixed
// step: the level-complete scene loads within the level's limit of game time and pays for the slot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "GameRun.h"
#include "support/autopilot/Autopilot.h"

using nlohmann::json;

namespace {

struct LevelCase {
  const char* scene;
  const char* assets;  // a fixture folder under tests/fixtures, or empty for the shipped assets
  int slot;            // the level's slot in the classic order, 0 for a level outside it
  double limit;        // seconds of game time the autopilot may take
};

constexpr int kSlots = 25;  // level slots in the classic order

// Coins for winning the frontier slot, by the new "UnLockedLevels" (a replay pays 1500).
int FrontierCoins(int unlocked) { return unlocked <= 10 ? 7000 : unlocked <= 19 ? 14000 : 21000; }

std::filesystem::path AssetsOf(const LevelCase& c) {
  return *c.assets ? std::filesystem::path(SKY_FIXTURES) / c.assets : e2e::Assets();
}

const LevelCase kFixtureLevels[] = {
    {"Level1", "levels-rules", 1, 90.0},
};

// The shipped levels the autopilot wins, in the classic slot order, each with about twice the game
// time it took (a fixed step and seed play the same way each run).
const LevelCase kShippedLevels[] = {
    {"IntroLevel", "", 0, 120.0},      {"Level1", "", 1, 90.0},         {"Level2", "", 2, 90.0},
    {"Level3", "", 3, 80.0},           {"Level4", "", 4, 90.0},         {"AssistantLevel1", "", 5, 60.0},
    {"Level5", "", 6, 220.0},          {"Level6", "", 7, 60.0},         {"Level7", "", 8, 90.0},
    {"Level8", "", 9, 130.0},          {"AssistantLevel2", "", 10, 60.0}, {"Level9", "", 11, 140.0},
    {"Level10", "", 12, 140.0},        {"Level11", "", 13, 90.0},       {"Level12", "", 14, 120.0},
    {"AssistantLevel3", "", 15, 60.0}, {"Level13", "", 16, 100.0},      {"Level14", "", 17, 60.0},
    {"Level15", "", 18, 120.0},        {"Level16", "", 19, 90.0},       {"AssistantLevel4", "", 20, 60.0},
    {"Level17", "", 21, 70.0},         {"Level18", "", 22, 60.0},       {"Level19", "", 23, 130.0},
    {"Level20", "", 24, 140.0},        {"BossLevel", "", 25, 60.0},
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene; }

class LevelAutopilot : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelAutopilot, WinsWithinItsLimitAndIsPaid) {
  const LevelCase& c = GetParam();
  e2e::GameRun run(AssetsOf(c));
  AutopilotSettings pilot;
  pilot.stopAt = "LevelComplete";
  pilot.log = true;
  run.install = Autopilot::Installer(pilot);
  const int slot = c.slot > 0 ? c.slot : 1;
  const int before = c.slot > 0 ? c.slot : 2;  // outside the slot order: a replay of slot 1
  ASSERT_EQ(run.Run({"--scene", c.scene, "--set-int", "SelectedChar=1", "--set-int", "ClickedLevel=" + std::to_string(slot),
                     "--set-int", "UnLockedLevels=" + std::to_string(before), "--set-int", "IsIntroDone=2",
                     "--seconds", std::to_string(c.limit)}),
            0);
  const auto trace = run.Trace();
  ASSERT_EQ(run.Names(), (std::vector<std::string>{c.scene, "LevelComplete"}))
      << c.scene << ": not won within " << c.limit << " s of game time";
  std::printf("[ autopilot ] %s won in %.2f s of game time (limit %.0f s)\n", c.scene, trace.back().at, c.limit);
  // The last slot stays the frontier: its unlock is held at the slot count, and every win of it pays.
  const int unlocked = c.slot > 0 ? std::min(c.slot + 1, kSlots) : before;
  const int coins = c.slot > 0 ? FrontierCoins(unlocked) : 1500;
  EXPECT_EQ(run.StoreSubset({{"UnLockedLevels", 0}, {"TotalScore", 0}}),
            json({{"UnLockedLevels", unlocked}, {"TotalScore", coins}}));
}

std::string CaseName(const ::testing::TestParamInfo<LevelCase>& info) {
  return std::string(info.param.scene) + (*info.param.assets ? "_fixture" : "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LevelAutopilot, ::testing::ValuesIn(kFixtureLevels), CaseName);
INSTANTIATE_TEST_SUITE_P(Shipped, LevelAutopilot, ::testing::ValuesIn(kShippedLevels), CaseName);

}  // namespace
