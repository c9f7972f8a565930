// The autopilot's settings for long runs that play on through the chain, on the shipped first level:
// a lost level retried from the level-failed screen, and a level that goes on too long started over
// from the pause panel.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/autopilot/Autopilot.h"

namespace {

struct LongRunCase {
  const char* what;
  AutopilotConduct conduct;
  bool retryLost;
  double giveUpAfter;
  const char* stopAfter;  // the run ends when "Level1" loads again from this scene
  std::vector<std::string> scenes;
  double earliest;  // the second "Level1" loads no sooner (seconds of game time)
  double limit;
};

const LongRunCase kCases[] = {
    {"beaten down, then Retry on the level-failed screen", AutopilotConduct::Submit, true, 0.0, "Loading",
     {"Level1", "LevelFail", "Loading", "Level1"}, 0.0, 240.0},
    {"standing still, started over from the pause panel", AutopilotConduct::StandStill, false, 25.0, "Level1",
     {"Level1", "Level1"}, 25.0, 90.0},
};

void PrintTo(const LongRunCase& c, std::ostream* os) { *os << c.what; }

class AutopilotLongRun : public ::testing::TestWithParam<LongRunCase> {};

TEST_P(AutopilotLongRun, PlaysTheLevelAgain) {
  const LongRunCase& c = GetParam();
  e2e::GameRun run;
  AutopilotSettings pilot;
  pilot.play.conduct = c.conduct;
  pilot.retryLost = c.retryLost;
  pilot.giveUpAfter = c.giveUpAfter;
  pilot.stopAt = "Level1";
  pilot.stopAfter = c.stopAfter;
  pilot.log = true;
  run.install = Autopilot::Installer(pilot);
  ASSERT_EQ(run.Run({"--scene", "Level1", "--set-int", "SelectedChar=1", "--set-int", "ClickedLevel=1",
                     "--set-int", "UnLockedLevels=2", "--set-int", "IsIntroDone=2", "--seconds", std::to_string(c.limit)}),
            0);
  const auto trace = run.Trace();
  ASSERT_EQ(run.Names(), c.scenes) << c.what;
  std::printf("[ autopilot ] %s: Level1 again at %.2f s\n", c.what, trace.back().at);
  EXPECT_GE(trace.back().at, c.earliest) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Level1, AutopilotLongRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.index == 0 ? std::string("RetryLost") : std::string("GiveUp"); });

}  // namespace
