// The hero fixture street played through the runner with input scripts only: the hero walks to a
// parked car, lifts it over its head and throws it, by the on-screen stick and method calls and by
// the desktop keys. Each checkpoint is its own deterministic run stopped at that time.

#include <gtest/gtest.h>

#include <fstream>

#include "GameTypes.h"
#include "engine/app/Runner.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

const std::filesystem::path kFixture = std::filesystem::path(SKY_FIXTURES) / "hero";

struct Snapshot {
  glm::vec3 hero;
  glm::vec3 car;
  json store;
};

glm::vec3 Vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

class HeroScenario : public ::testing::Test {
 protected:
  // Plays `script` from a fresh store until `seconds` of game time.
  Snapshot At(const std::filesystem::path& script, double seconds) {
    skytest::TempDir run;
    const auto fields = run.path() / "fields.json", store = run.path() / "store.json";
    eng::RunnerSetup setup;
    setup.registerTypes = RegisterGameTypes;
    setup.installSystems = InstallGameSystems;
    const int rc = eng::Runner::Main(
        {"--headless", "--assets", kFixture.string(), "--data-dir", run.path().string(), "--set-int", "SelectedChar=1",
         "--input", script.string(), "--seconds", std::to_string(seconds), "--field", "Player/Transform.position",
         "--field", "Car/Transform.position", "--dump-fields", fields.string(), "--dump-store", store.string()},
        setup);
    EXPECT_EQ(rc, 0);
    std::ifstream f(fields), s(store);
    const json dumped = json::parse(f);
    return {Vec(dumped["Player/Transform.position"]), Vec(dumped["Car/Transform.position"]), json::parse(s)};
  }
  std::filesystem::path Fixture(const std::string& name) { return kFixture / "input" / (name + ".json"); }
  std::filesystem::path Script(const json& events) { return dir.WriteJson("script.json", events); }

  // Walk (until about 2.3 s), lift (3.0 s), carry, throw (5.5 s, released 1.1 s later).
  void ExpectWalkLiftAndThrow(const std::filesystem::path& script) {
    const Snapshot walked = At(script, 2.9);
    EXPECT_GT(walked.hero.z, 3.5f) << "walked up to the car";
    EXPECT_NEAR(walked.hero.x, 0.f, 0.2f) << "straight along the street";
    EXPECT_LT(walked.car.y, 0.1f) << "the car still stands";
    EXPECT_EQ(walked.store["CanLift"], 1) << "in reach";

    const Snapshot carried = At(script, 5.0);
    EXPECT_EQ(carried.store["LiftedTheObject"], 1);
    EXPECT_GT(carried.car.y, 2.f) << "held above the hero's head";
    EXPECT_LT(glm::distance(glm::vec2(carried.car.x, carried.car.z), glm::vec2(carried.hero.x, carried.hero.z)), 3.f);

    const Snapshot early = At(script, 6.8), late = At(script, 7.0);
    EXPECT_EQ(late.store["LiftedTheObject"], 0);
    EXPECT_EQ(late.store["HaveTheExplosion"], 1) << "a thrown car is in flight";
    const float speed = (late.car.z - early.car.z) / 0.2f;
    EXPECT_NEAR(speed, 20.f, 3.f) << "an impulse of mass × 20 along the hero's forward";
    EXPECT_NEAR(late.car.x, early.car.x, 0.1f);
    EXPECT_GT(late.car.z, late.hero.z + 5.f);
    EXPECT_GT(early.car.y, 0.5f) << "still in the air";
  }

  skytest::TempDir dir;
};

TEST_F(HeroScenario, TheStickAndTheLiftAndThrowCallsCarryACarAndHurlIt) {
  const Snapshot start = At(Fixture("carry"), 0.3);
  EXPECT_NEAR(start.hero.z, 0.f, 0.05f);
  EXPECT_NEAR(start.car.z, 6.2f, 0.05f);
  ExpectWalkLiftAndThrow(Fixture("carry"));
}

TEST_F(HeroScenario, TheDesktopKeysWalkLiftAndThrowToo) { ExpectWalkLiftAndThrow(Fixture("keyboard")); }

// The jump, attack and super-power keys on the shipped hero (the C and V keys walk, lift and throw
// above). The meter fills 25 a second from the start, so it is full at 3 s.
TEST_F(HeroScenario, SpaceJumpsZXAndFAttack) {
  struct Case {
    const char* key;
    double pressAt, checkAt;
  };
  const Snapshot idle = At(Script(json::array()), 1.75);
  EXPECT_LT(idle.hero.y, 0.05f);
  EXPECT_EQ(idle.store["PlayerAttacking"], 0);
  // Pressed past half-way through the idle loop, so the first combo step has a move to play; the
  // attack state counts once its 0.25 s cross-fade is done.
  for (const Case c : {Case{"Space", 1.5, 1.75}, Case{"Z", 1.5, 1.9}, Case{"X", 1.5, 1.9}, Case{"F", 3.5, 3.9}}) {
    SCOPED_TRACE(c.key);
    const Snapshot s = At(Script(json::array({{{"at", c.pressAt}, {"key", c.key}, {"hold", 0.1}}})), c.checkAt);
    if (std::string(c.key) == "Space") {
      EXPECT_GT(s.hero.y, 0.3f) << "airborne";
    } else {
      EXPECT_EQ(s.store["PlayerAttacking"], 1) << "starts an attack";
    }
    if (std::string(c.key) == "F") {
      EXPECT_EQ(s.store["PunchValue"], 25) << "emptied, and filling again";
    }
  }
  EXPECT_EQ(At(Script(json::array()), 3.9).store["PunchValue"], 100) << "a full meter waits for the super power";
}

}  // namespace
