// The HUD fixture street played through the runner: the HUD's own buttons win the street fight, the
// back key opens the pause panel, death brings the save-me panel, and the road block counts down.

#include <gtest/gtest.h>

#include <fstream>

#include "GameTypes.h"
#include "enemies/EnemyController.h"
#include "engine/app/Runner.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Plays scenes of the levels-hud fixture headless through the runner and judges them by field
// values dumped when the run ends. Each test names a scene, an input script, a run length and the
// fields it wants; PlayFixture turns these into runner arguments and returns the dump as JSON
// keyed by those same field names. A state that changes over time is checked by playing the same
// script twice with different lengths. The kill counter is static, so it is reset around each run.
const std::filesystem::path kFixture = std::filesystem::path(SKY_FIXTURES) / "levels-hud";
const std::string kHud = "LevelHud/HudCanvas/";

// Returns the parsed dump by value, since the temporary folder holding it goes away with `run`.
// That folder is also the data directory, so no saved state passes from one run to the next.
json PlayFixture(const std::string& scene, const std::filesystem::path& script, double seconds,
                 std::vector<std::string> fields) {
  skytest::TempDir run;
  const auto out = run.path() / "fields.json";
  // The counter outlives the engine run, so kills left by an earlier test in this process would
  // otherwise be added to the 3 the fight test expects.
  EnemyController::NoOfEnemiesDead = 0;
  eng::RunnerSetup setup;
  setup.registerTypes = RegisterGameTypes;
  setup.installSystems = InstallGameSystems;
  std::vector<std::string> args = {"--headless",
                                   "--assets",
                                   kFixture.string(),
                                   "--scene",
                                   scene,
                                   "--data-dir",
                                   run.path().string(),
                                   "--set-int",
                                   "SelectedChar=1",
                                   "--input",
                                   script.string(),
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--dump-fields",
                                   out.string()};
  for (const auto& f : fields) args.insert(args.end(), {"--field", f});
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. After a failed run the code still goes on to the parse, which throws if there is no
  // valid dump.
  EXPECT_EQ(eng::Runner::Main(args, setup), 0);
  std::ifstream in(out);
  json dumped = json::parse(in);
  EnemyController::NoOfEnemiesDead = 0;
  return dumped;
}

TEST(HudFixture, TheHudsButtonsWinTheStreetFight) {
  const json end = PlayFixture("HudFight", std::filesystem::path(SKY_FIXTURES) / "enemies" / "input" / "fight.json",
                               25.0, {"EnemyController::NoOfEnemiesDead", "Player/PlayerController.HealthOfThePlayer"});
  // The lookup key must match the requested field string exactly; a const json does not create
  // missing entries.
  EXPECT_EQ(end["EnemyController::NoOfEnemiesDead"], 3);
  EXPECT_GT(end["Player/PlayerController.HealthOfThePlayer"].get<float>(), 0.f);
}

TEST(HudFixture, TheBackKeyOpensThePausePanel) {
  const std::string pause = kHud + "PauseObj/GameObject.activeSelf";
  // Both runs use one script and differ only in length: the panel is still closed at 1.4 s and
  // open at 2.5 s, so it must have opened in between.
  const json before = PlayFixture("HudFight", kFixture / "input" / "pause.json", 1.4, {pause});
  EXPECT_EQ(before[pause], false);
  const json after = PlayFixture("HudFight", kFixture / "input" / "pause.json", 2.5, {pause});
  EXPECT_EQ(after[pause], true);
}

TEST(HudFixture, DeathBringsTheSaveMePanelAndHidesTheControls) {
  const std::string panel = kHud + "SaveMeObj/GameObject.activeSelf";
  const std::string controls = kHud + "MainButtonsObj/GameObject.activeSelf";
  // The controls are already hidden at 3.5 s while the panel is not yet up, so the two changes are
  // checked as separate moments; by 4.5 s both have happened.
  const json early = PlayFixture("HudFight", kFixture / "input" / "saveme.json", 3.5, {panel, controls});
  EXPECT_EQ(early[panel], false) << "3.1 s after the fall";
  EXPECT_EQ(early[controls], false);
  const json late = PlayFixture("HudFight", kFixture / "input" / "saveme.json", 4.5, {panel, controls});
  EXPECT_EQ(late[panel], true);
  EXPECT_EQ(late[controls], false);
}

TEST(HudFixture, TheRoadBlockPanelCountsDownFromTheHerosFirstTouch) {
  const std::string time = kHud + "RoadBlockTask/TimeText/Text.text";
  const std::string shown = kHud + "RoadBlockTask/GameObject.activeSelf";
  const json j = PlayFixture("Level5", kFixture / "input" / "roadblock.json", 6.5, {time, shown});
  EXPECT_EQ(j[shown], true);
  EXPECT_EQ(j[time], "02:18");
}

}  // namespace
