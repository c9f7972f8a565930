// The enemy fixture street played through the runner with stick drags and button presses only: the
// hero walks into the activation volume, three thugs run at it and fight, and the hero beats them.

#include <gtest/gtest.h>

#include <fstream>

#include "GameTypes.h"
#include "enemies/EnemyController.h"
#include "engine/app/Runner.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Plays one scripted fight twice, each time from a fresh data folder, and judges it by the fields
// dumped when the run ends. FightUntil stops the script at a given game time and returns that
// dump, so the early and the final picture come from separate runs, not from one run watched
// twice. Both runs share the static kill count of this process.
const std::filesystem::path kFixture = std::filesystem::path(SKY_FIXTURES) / "enemies";

json FightUntil(double seconds) {
  skytest::TempDir run;
  const auto fields = run.path() / "fields.json";
  // A static outlives the run, so without this a count left by an earlier test would be added to
  // this one.
  EnemyController::NoOfEnemiesDead = 0;
  eng::RunnerSetup setup;
  setup.registerTypes = RegisterGameTypes;
  setup.installSystems = InstallGameSystems;
  const int rc = eng::Runner::Main(
      {"--headless", "--assets", kFixture.string(), "--data-dir", run.path().string(), "--set-int", "SelectedChar=1",
       "--input", (kFixture / "input" / "fight.json").string(), "--seconds", std::to_string(seconds), "--field",
       "EnemyController::NoOfEnemiesDead", "--field", "Player/PlayerController.HealthOfThePlayer", "--field",
       "*/EnemyController.HealthOfTheEnemy", "--dump-fields", fields.string()},
      setup);
  EXPECT_EQ(rc, 0);
  std::ifstream f(fields);
  json dumped = json::parse(f);
  EnemyController::NoOfEnemiesDead = 0;
  return dumped;
}

TEST(EnemyFight, TheHeroBeatsThreeThugsAndTakesTheirHits) {
  const json early = FightUntil(3.0);
  EXPECT_EQ(early["EnemyController::NoOfEnemiesDead"], 0);
  // The dumped value must be a number here: get<float>() throws on null, which is what the path
  // reads once no enemy is left.
  EXPECT_LT(early["*/EnemyController.HealthOfTheEnemy"].get<float>(), 60.f) << "the first blows landed";

  const json end = FightUntil(25.0);
  EXPECT_EQ(end["EnemyController::NoOfEnemiesDead"], 3);
  EXPECT_TRUE(end["*/EnemyController.HealthOfTheEnemy"].is_null()) << "every behaviour is gone: all defeated";
  const float health = end["Player/PlayerController.HealthOfThePlayer"].get<float>();
  EXPECT_LT(health, 90.f) << "the thugs' punches and kicks cost the hero health";
  EXPECT_GT(health, 0.f) << "and the hero survived";
}

}  // namespace
