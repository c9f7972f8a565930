// The vehicle yard fixture played through the runner: the struck car keeps its place and counts no
// destruction; the car whose points ran out is counted at once, replaced by its wreck at 3.5 s, and
// the blast throws the oil drums standing near it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "GameTypes.h"
#include "engine/app/Runner.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Serves both as the asset folder of the run and as the place of its input script.
const std::filesystem::path kFixture = std::filesystem::path(SKY_FIXTURES) / "levels-vehicles";

// Plays the yard from its start for the given time and returns the dumped fields, with the store's
// contents added under "store". Each call has its own data folder, so counts saved by one run
// cannot leak into the next.
json PlayYard(double seconds) {
  skytest::TempDir run;
  const auto fields = run.path() / "fields.json", store = run.path() / "store.json";
  eng::RunnerSetup setup;
  setup.registerTypes = RegisterGameTypes;
  setup.installSystems = InstallGameSystems;
  std::vector<std::string> args = {"--headless",
                                   "--assets",
                                   kFixture.string(),
                                   "--data-dir",
                                   run.path().string(),
                                   "--input",
                                   (kFixture / "input" / "clear-rams.json").string(),
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--dump-fields",
                                   fields.string(),
                                   "--dump-store",
                                   store.string()};
  for (const char* f : {"BurningCar/GameObject.activeSelf", "CarExplosion/GameObject.activeSelf",
                        "Drum1/Transform.position", "Drum3/Transform.position", "DentedCar/GameObject.activeSelf"}) {
    args.push_back("--field");
    args.push_back(f);
  }
  // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded and
  // the parsing still goes ahead; it throws if a dump is absent.
  EXPECT_EQ(eng::Runner::Main(args, setup), 0);
  std::ifstream f(fields), s(store);
  json out = json::parse(f);
  out["store"] = json::parse(s);
  return out;
}

TEST(VehicleYard, TheDestroyedCarBurnsAt3Point5SecondsAndThrowsTheNearDrums) {
  // The two end times lie on either side of the blast at 3.5 s. These are separate runs, so
  // comparing them relies on the same input giving the same motion up to 3 s.
  const json before = PlayYard(3.0), after = PlayYard(5.0);
  EXPECT_EQ(before["store"]["CountForCarsDamaged"], 1) << "counted when its points ran out, before the blast";
  EXPECT_EQ(before["BurningCar/GameObject.activeSelf"], true);
  EXPECT_EQ(after["BurningCar/GameObject.activeSelf"], false);
  EXPECT_EQ(after["CarExplosion/GameObject.activeSelf"], true);
  EXPECT_EQ(after["store"]["CountForCarsDamaged"], 1);
  // Distance over the ground only: x and z are compared and the height at index 1 is left out. The
  // drum's key must be among the fields PlayYard requests, since reading a missing key from a
  // const json is undefined.
  const auto moved = [&](const char* drum) {
    const json& a = before[drum];
    const json& b = after[drum];
    return std::hypot(b[0].get<double>() - a[0].get<double>(), b[2].get<double>() - a[2].get<double>());
  };
  EXPECT_GT(moved("Drum1/Transform.position"), 1.0) << "near the blast";
  EXPECT_LT(moved("Drum3/Transform.position"), 0.05) << "across the road, out of reach";
  EXPECT_EQ(after["DentedCar/GameObject.activeSelf"], true);
}

}  // namespace
