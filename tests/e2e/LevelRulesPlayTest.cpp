// "Level1" played through the runner with stick drags and button presses only (the fixture
// tests/fixtures/levels-rules): three thugs beaten, the key revealed and collected, the destination
// entered, and the level-complete scene loaded and paid.

#include <gtest/gtest.h>

#include <fstream>

#include "GameRun.h"

using nlohmann::json;

namespace {

const std::filesystem::path kFixture = std::filesystem::path(SKY_FIXTURES) / "levels-rules";

struct Checkpoint {
  json fields;
  json store;
  std::vector<std::string> scenes;
};

// A fresh run of the fixture's script, stopped at `seconds`.
Checkpoint PlayUntil(double seconds) {
  e2e::GameRun run(kFixture);
  std::ifstream script(kFixture / "input" / "play.json");
  const int rc = run.Run({"--set-int", "SelectedChar=1", "--seconds", std::to_string(seconds)}, json::parse(script),
                         {"EnemyController::NoOfEnemiesDead", "Key/GameObject.activeSelf",
                          "Destination/GameObject.activeSelf"});
  EXPECT_EQ(rc, 0);
  return {run.Fields(), run.StoreSubset({{"CanShowkey", 0}, {"TotalScore", 0}, {"UnLockedLevels", 0}, {"IsIntroDone", 0}}),
          run.Names()};
}

TEST(LevelRulesPlay, BeatTheThugsTakeTheKeyReachTheGoalAndGetPaid) {
  const Checkpoint fought = PlayUntil(30.0);
  EXPECT_EQ(fought.fields["EnemyController::NoOfEnemiesDead"], 3);
  EXPECT_EQ(fought.fields["Key/GameObject.activeSelf"], true) << "revealed by the third death";
  EXPECT_EQ(fought.fields["Destination/GameObject.activeSelf"], false) << "not before the key";
  EXPECT_EQ(fought.store["CanShowkey"], 0);

  const Checkpoint keyed = PlayUntil(50.0);
  EXPECT_TRUE(keyed.fields["Key/GameObject.activeSelf"].is_null()) << "collected: the key is gone";
  EXPECT_EQ(keyed.store["CanShowkey"], 1);
  EXPECT_EQ(keyed.fields["Destination/GameObject.activeSelf"], true);
  EXPECT_EQ(keyed.scenes, std::vector<std::string>{"Level1"});

  const Checkpoint done = PlayUntil(56.0);
  EXPECT_EQ(done.scenes, (std::vector<std::string>{"Level1", "LevelComplete"}));
  EXPECT_EQ(done.store["TotalScore"], 7000) << "the first slot's reward";
  EXPECT_EQ(done.store["UnLockedLevels"], 1);
  EXPECT_EQ(done.store["IsIntroDone"], 1);
}

}  // namespace
