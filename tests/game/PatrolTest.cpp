// Patrolling traffic: the two legs, the fixed height, and the ray fan's first-hit rule.

#include <gtest/gtest.h>

#include "HeroTestSupport.h"
#include "engine/app/Platform.h"
#include "hero/MoveChar.h"

using herotest::Comp;
using herotest::Get;
using herotest::Obj;
using nlohmann::json;

namespace {

// Drives a MoveChar prop between two markers in a physics world and reads its flags and position
// back after set spans of simulated time. Load writes the car, the markers and any extra boxes
// into one scene and loads it, so obstacles have to be passed in at that point; the tests then
// step frames. PatrolProbe reuses the same fixture, with one obstacle layout per case.
json Car(json position = {0, 1, 0}) {
  return Obj("Car", position,
             {Comp("MoveChar",
                   {{"MoveToPos", "#Front"}, {"MoveToBackPos", "#Back"}, {"SpeedToMove", 10}, {"AmountOfLength", 6}})});
}

json Box(const std::string& name, json position, json size) {
  return Obj(name, position, {Comp("BoxCollider", {{"size", size}})});
}

class Patrol : public ::testing::Test {
 protected:
  Patrol() : w(RegisterGameTypes) { eng::InstallPhysics(w.engine()); }
  void Load(json extra = json::array(), json car = Car()) {
    json objects = json::array({car, Obj("Front", {0, 0, 40}), Obj("Back", {0, 0, -2})});
    for (auto& o : extra) objects.push_back(o);
    w.WriteScene("Main", objects);
    ASSERT_TRUE(w.Load("Main"));
  }
  MoveChar& car() { return Comp<MoveChar>(w, "Car"); }
  glm::vec3 position() { return Get(w, "Car").transform().position(); }
  skytest::TestWorld w;
};

TEST_F(Patrol, StartingNearTheRearMarkerItDrivesToTheFrontThenTurnsAbout) {
  Load();
  w.Seconds(1.0);
  EXPECT_TRUE(car().CanMoveFront);
  EXPECT_NEAR(position().z, 10.f, 0.3f) << "10 units per second towards the front marker";
  w.Seconds(2.6);  // within 5 of the front marker at z = 35
  EXPECT_FALSE(car().CanMoveFront);
  EXPECT_TRUE(car().CanMoveBack);
  w.Seconds(0.5);
  EXPECT_LT(position().z, 35.f) << "heading back";
  EXPECT_NEAR(Get(w, "Car").transform().eulerAngles().y, 180.f, 1e-2f);
  // The car turns at z = 35 after about 3.5 s and needs 3.2 s more to reach z = 3, five short of
  // the rear marker at -2. That is 6.7 s in all, and the waits add up to 7.6 s.
  w.Seconds(3.5);  // within 5 of the rear marker again
  EXPECT_TRUE(car().CanMoveFront);
}

TEST_F(Patrol, HoldsItsStartingHeightWhateverTheMarkersSay) {
  Load();
  w.Seconds(1.0);
  EXPECT_FLOAT_EQ(position().y, 1.f) << "markers at y 0 do not pull the prop down";
}

struct ProbeCase {
  std::string what;
  json obstacles;
  bool blocked;
};

class PatrolProbe : public Patrol, public ::testing::WithParamInterface<ProbeCase> {};

// Six frames: far enough to tell driving from halting, short of reaching any obstacle.
TEST_P(PatrolProbe, HaltsOnlyWhenARaysFirstHitIsNamedPCube1) {
  Load(GetParam().obstacles);
  const float z0 = position().z;
  w.Frames(6);
  EXPECT_EQ(car().CanMove, !GetParam().blocked);
  const float moved = position().z - z0;
  // Free driving covers 10 * 6 / 60 = 1 unit. The two checks leave a gap from 0.2 to 0.8, and a
  // car that ends in it fails whether or not it was meant to halt.
  EXPECT_EQ(moved > 0.8f, !GetParam().blocked) << "moved " << moved;
  EXPECT_EQ(moved < 0.2f, GetParam().blocked) << "moved " << moved;
}

// The side box spans x 1.95 to 2.45, so a ray straight ahead from x = 0 misses it and a slanted
// one has to find it. The walls are 20 wide to stand across the whole fan.
INSTANTIATE_TEST_SUITE_P(
    Fan, PatrolProbe,
    ::testing::Values(
        ProbeCase{"nothing", json::array(), false},
        ProbeCase{"pCube1 ahead", json::array({Box("pCube1", {0, 1.5f, 4}, {1, 1, 1})}), true},
        ProbeCase{"pCube1 off to the side of the outer ray",
                  json::array({Box("pCube1", {2.2f, 1.5f, 4.5f}, {0.5f, 1, 0.5f})}), true},
        ProbeCase{"another obstacle", json::array({Box("Wall", {0, 1.5f, 4}, {20, 2, 0.2f})}), false},
        ProbeCase{"pCube1 behind a nearer wall",
                  json::array({Box("Wall", {0, 1.5f, 2}, {20, 2, 0.2f}), Box("pCube1", {0, 1.5f, 4}, {1, 1, 1})}),
                  false},
        ProbeCase{"pCube1 beyond the ray length", json::array({Box("pCube1", {0, 1.5f, 12}, {1, 1, 1})}), false}),
    [](const auto& info) {
      // Test names may hold just letters, digits and underscores, so "pCube1 ahead" becomes
      // "pCube1_ahead".
      std::string s = info.param.what;
      for (char& ch : s)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(Patrol, ResumesOnceNoRaySeesTheBlocker) {
  Load(json::array({Box("pCube1", {0, 1.5f, 4}, {1, 1, 1})}));
  w.Frames(10);
  ASSERT_FALSE(car().CanMove);
  w.world().Find("pCube1")->SetActive(false);
  w.Frames(10);
  EXPECT_TRUE(car().CanMove);
  EXPECT_GT(position().z, 0.5f);
}

TEST_F(Patrol, ADisabledPropStopsForGood) {
  Load();
  w.Frames(5);
  car().setEnabled(false);
  const glm::vec3 p = position();
  w.Seconds(1.0);
  // Compared exactly, since a disabled prop must not move even slightly.
  EXPECT_EQ(position(), p);
}

}  // namespace
