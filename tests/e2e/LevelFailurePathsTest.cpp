// Each way a level is lost, played by the autopilot through the player's inputs: beaten down and the
// save-me panel closed, a "LevelFail" volume walked into; the level-failed scene loads, pays nothing
// in the classic set and keeps the progress.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "GameRun.h"
#include "support/autopilot/Autopilot.h"

using nlohmann::json;

namespace {

const std::filesystem::path kFixture = std::filesystem::path(SKY_FIXTURES) / "autopilot";

struct FailCase {
  const char* what;
  const char* scene;
  AutopilotConduct conduct;
  const char* walkInto;
  double limit;  // seconds of game time until the level-failed scene
};

const FailCase kFailCases[] = {
    {"beaten by the thugs, never hitting back", "HudFight", AutopilotConduct::Submit, "", 120.0},
    {"walked into the LevelFail volume", "FailVolume", AutopilotConduct::StandStill, "LevelFail", 30.0},
};

struct GuardedCase {
  const char* name;
  std::filesystem::path assets;
};

// "Level17" in the fixture and as shipped: a thug running for the guarded volume gets there while the
// hero stands still.
const GuardedCase kGuardedCases[] = {{"fixture", kFixture}, {"shipped", e2e::Assets()}};

void PrintTo(const GuardedCase& c, std::ostream* os) { *os << c.name; }

class GuardedVolume : public ::testing::TestWithParam<GuardedCase> {};

TEST_P(GuardedVolume, AnEnemyInsideFailsLevel17) {
  e2e::GameRun run(GetParam().assets);
  AutopilotSettings pilot;
  pilot.play.conduct = AutopilotConduct::StandStill;
  pilot.play.dismissSaveMe = false;  // beaten down is not this way of failing: the save-me panel stays up
  pilot.stopAt = "LevelFail";
  run.install = Autopilot::Installer(pilot);
  ASSERT_EQ(run.Run({"--scene", "Level17", "--set-int", "SelectedChar=1", "--set-int", "TotalScore=300",
                     "--seconds", "60"}),
            0);
  const auto trace = run.Trace();
  ASSERT_EQ(run.Names(), (std::vector<std::string>{"Level17", "LevelFail"}));
  std::printf("[ autopilot ] Level17 (%s): an enemy reached the guarded volume, LevelFail at %.2f s\n",
              GetParam().name, trace.back().at);
  EXPECT_GT(trace.back().at, 2.05) << "2.05 s after the enemy came in";
  EXPECT_EQ(run.StoreSubset({{"TotalScore", 0}}), json({{"TotalScore", 300}}));
}

INSTANTIATE_TEST_SUITE_P(Level17, GuardedVolume, ::testing::ValuesIn(kGuardedCases),
                         [](const ::testing::TestParamInfo<GuardedCase>& info) { return std::string(info.param.name); });

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.scene; }

class LevelFailurePaths : public ::testing::TestWithParam<FailCase> {};

TEST_P(LevelFailurePaths, EndInTheLevelFailedSceneThroughTheSaveMePanel) {
  const FailCase& c = GetParam();
  e2e::GameRun run(kFixture);
  AutopilotSettings pilot;
  pilot.play.conduct = c.conduct;
  pilot.play.walkInto = c.walkInto;
  pilot.stopAt = "LevelFail";
  pilot.log = true;
  run.install = Autopilot::Installer(pilot);
  ASSERT_EQ(run.Run({"--scene", c.scene, "--set-int", "SelectedChar=1", "--set-int", "TotalScore=300",
                     "--set-int", "UnLockedLevels=4", "--seconds", std::to_string(c.limit)}),
            0);
  const auto trace = run.Trace();
  ASSERT_EQ(run.Names(), (std::vector<std::string>{c.scene, "LevelFail"})) << c.what;
  std::printf("[ autopilot ] %s: %s, LevelFail at %.2f s\n", c.scene, c.what, trace.back().at);
  EXPECT_EQ(run.StoreSubset({{"TotalScore", 0}, {"UnLockedLevels", 0}, {"CanShowPause", 0}}),
            json({{"TotalScore", 300}, {"UnLockedLevels", 4}, {"CanShowPause", 1}}))
      << c.what;
}

// The road block's countdown runs out while the hero stands in it: the four waiting thugs come out.
TEST(LevelFailurePaths, TheRoadBlocksCountdownRunningOutReleasesItsEnemies) {
  e2e::GameRun run(kFixture);
  AutopilotSettings pilot;
  pilot.play.conduct = AutopilotConduct::StandStill;
  run.install = Autopilot::Installer(pilot);
  // 02:24 on the board from the hero's first touch of the volume, where the hero starts.
  ASSERT_EQ(run.Run({"--scene", "Level5", "--set-int", "SelectedChar=1", "--seconds", "150"}, json::array(),
                    {"RoadBlock/CountForRoadBlock.CountForRBlock", "Enemy[3]/GameObject.activeSelf",
                     "Enemy[6]/GameObject.activeSelf"}),
            0);
  EXPECT_EQ(pilot.record->mostEnemiesSeen, 7) << "three thugs in the street and the four released";
  EXPECT_GT(pilot.record->mostEnemiesAt, 143.0) << "not before the countdown ran out";
  std::printf("[ autopilot ] Level5: the countdown released its enemies at %.2f s\n", pilot.record->mostEnemiesAt);
  const json fields = run.Fields();
  EXPECT_EQ(fields["RoadBlock/CountForRoadBlock.CountForRBlock"], 0) << "no vehicle came";
  EXPECT_EQ(fields["Enemy[3]/GameObject.activeSelf"], true);
  EXPECT_EQ(fields["Enemy[6]/GameObject.activeSelf"], true);
}

std::string CaseName(const ::testing::TestParamInfo<FailCase>& info) { return info.param.scene; }

INSTANTIATE_TEST_SUITE_P(Fixture, LevelFailurePaths, ::testing::ValuesIn(kFailCases), CaseName);

}  // namespace
