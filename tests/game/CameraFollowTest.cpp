// The game's cameras: follow framing, orbit limits, drag scrolling with inertia.

#include <gtest/gtest.h>

#include "HeroTestSupport.h"
#include "engine/input/Input.h"
#include "engine/store/PrefStore.h"
#include "hero/CamMovementControl.h"
#include "hero/CameraOrbit.h"
#include "hero/Move.h"
#include "hero/SmoothFollow.h"

using herotest::Comp;
using herotest::Get;
using herotest::Obj;
using nlohmann::json;

namespace {

// Damping rates this high reach the wanted heading and height in one 60 Hz frame.
json FollowScene(bool throwLevel, bool withAnchor = true) {
  // The camera starts away from every framing position, so it can't pass the framing checks
  // without moving.
  json objects = json::array(
      {Obj("Cam", {5, 9, 5},
           {Comp("SmoothFollow", {{"rotationDamping", 100}, {"heightDamping", 100}, {"ThrowLevel", throwLevel}})})});
  // The component is given no target field; it is the object's name, Player1Cube, that makes it
  // the anchor.
  if (withAnchor) objects.push_back(Obj("Player1Cube", {0, 1, 0}));
  return objects;
}

// Distance is measured behind the anchor and height above it, so neither is a world coordinate.
// The lifted value is what the test writes to LiftedTheObject.
struct FramingCase {
  int lifted;
  bool throwLevel;
  float distance, height;
};

class SmoothFollowFraming : public ::testing::TestWithParam<FramingCase> {};

TEST_P(SmoothFollowFraming, StandsBehindTheAnchorAtTheFramingDistanceAndHeight) {
  const FramingCase c = GetParam();
  skytest::TestWorld w(RegisterGameTypes);
  w.WriteScene("Main", FollowScene(c.throwLevel));
  w.engine().prefs().SetInt("LiftedTheObject", c.lifted);
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(1);
  // The anchor stands unrotated at (0, 1, 0) and faces +z, so behind it is -z. A framing of 4 and
  // 2 puts the camera at (0, 3, -4).
  const glm::vec3 p = Get(w, "Cam").transform().position();
  EXPECT_NEAR(p.x, 0.f, 1e-3f);
  EXPECT_NEAR(p.y, 1.f + c.height, 1e-3f);
  EXPECT_NEAR(p.z, -c.distance, 1e-3f);
  const glm::vec3 f = Get(w, "Cam").transform().forward();
  EXPECT_GT(f.z, 0.f) << "looks at the anchor";
}

// ThrowLevel matters only while something is lifted, where it raises the height from 2 to 3. With
// 0 in the key both kinds of level use 1.8 and 0.6.
INSTANTIATE_TEST_SUITE_P(Framings, SmoothFollowFraming,
                         ::testing::Values(FramingCase{0, false, 1.8f, 0.6f}, FramingCase{0, true, 1.8f, 0.6f},
                                           FramingCase{1, false, 4.f, 2.f}, FramingCase{1, true, 4.f, 3.f}));

TEST(SmoothFollow, AnotherLiftedValueKeepsTheLastFraming) {
  skytest::TestWorld w(RegisterGameTypes);
  w.WriteScene("Main", FollowScene(false));
  w.engine().prefs().SetInt("LiftedTheObject", 1);
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(1);
  // The value 2 selects neither framing, so the 4 and 2 set by the first frame must survive.
  // Falling back to the unlifted framing would show as 1.8 and 0.6.
  w.engine().prefs().SetInt("LiftedTheObject", 2);
  w.Frames(2);
  EXPECT_FLOAT_EQ(Comp<SmoothFollow>(w, "Cam").distance, 4.f);
  EXPECT_FLOAT_EQ(Comp<SmoothFollow>(w, "Cam").height, 2.f);
}

TEST(SmoothFollow, WithoutTheAnchorItFramesButDoesNotMove) {
  skytest::TestWorld w(RegisterGameTypes);
  w.WriteScene("Main", FollowScene(false, false));
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(3);
  // Exact equality is right here, since nothing may write the position. The distance of 1.8 shows
  // that the component still ran and chose its framing.
  EXPECT_EQ(Get(w, "Cam").transform().position(), glm::vec3(5, 9, 5));
  EXPECT_FLOAT_EQ(Comp<SmoothFollow>(w, "Cam").distance, 1.8f);
}

TEST(SmoothFollow, TheFreeCameraFlagHoldsItStill) {
  skytest::TestWorld w(RegisterGameTypes);
  w.WriteScene("Main", FollowScene(false));
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(1);  // set-up runs first; CamMovementControl is not in this scene
  // The flag is static and outlives this world, so it has to be cleared again below or the follow
  // cameras of later tests would stand still.
  CamMovementControl::CanMoveFree = true;
  // This point is far from the framing position, so even one frame of following would show.
  Get(w, "Cam").transform().setPosition({7, 7, 7});
  w.Frames(2);
  CamMovementControl::CanMoveFree = false;
  EXPECT_EQ(Get(w, "Cam").transform().position(), glm::vec3(7, 7, 7));
}

TEST(SmoothFollow, EasesHeightAtTheDampingRate) {
  skytest::TestWorld w(RegisterGameTypes);
  // The camera already stands 1.8 behind the anchor and its heading is frozen by a zero damping
  // rate, which leaves height as the only thing that eases.
  json objects =
      json::array({Obj("Cam", {0, 10, -1.8f}, {Comp("SmoothFollow", {{"rotationDamping", 0}, {"heightDamping", 6}})}),
                   Obj("Player1Cube", {0, 0, 0})});
  w.WriteScene("Main", objects);
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(1);
  // One frame of 1/60 s at rate 6: a tenth of the way from 10 to the wanted 0.6.
  EXPECT_NEAR(Get(w, "Cam").transform().position().y, 10.f + (0.6f - 10.f) * 0.1f, 1e-3f);
}

// The plain follow cameras: each trails its own target (a vehicle camera its first vehicle), ignoring
// the carry key and the free-camera flag.
struct PlainFollowCase {
  // This text also becomes the test's name suffix, so it must be unique and hold only characters
  // GoogleTest accepts in names.
  std::string what;
  json component;
  float distance, height;
};

class PlainFollow : public ::testing::TestWithParam<PlainFollowCase> {};

TEST_P(PlainFollow, TrailsItsTargetWithoutFramingRules) {
  const PlainFollowCase c = GetParam();
  skytest::TestWorld w(RegisterGameTypes);
  // The other objects are decoys. Following Car gives x = 3, while the second vehicle would give
  // -20 and the player's anchor 0.
  w.WriteScene("Main", json::array({Obj("Cam", {5, 9, 5}, {c.component}), Obj("Car", {3, 1, 3}),
                                    Obj("Other", {-20, 0, -20}), Obj("Player1Cube", {0, 1, 0})}));
  // A carried object and the free-camera flag would change or stop SmoothFollow, so reaching the
  // expected place with both set shows that these cameras read neither.
  w.engine().prefs().SetInt("LiftedTheObject", 1);
  CamMovementControl::CanMoveFree = true;
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(1);
  CamMovementControl::CanMoveFree = false;
  const glm::vec3 p = Get(w, "Cam").transform().position();
  EXPECT_NEAR(p.x, 3.f, 1e-3f) << c.what;
  EXPECT_NEAR(p.y, 1.f + c.height, 1e-3f) << c.what;
  EXPECT_NEAR(p.z, 3.f - c.distance, 1e-3f) << c.what;
}

// The assistant camera is given its distance and height, 6 and 2. The vehicle camera is given
// neither, so its 10 and 5 check the component's own defaults.
INSTANTIATE_TEST_SUITE_P(Cameras, PlainFollow,
                         ::testing::Values(PlainFollowCase{"assistant",
                                                           Comp("AssistantCamFollow", {{"target", "#Car"},
                                                                                       {"distance", 6},
                                                                                       {"height", 2},
                                                                                       {"rotationDamping", 100},
                                                                                       {"heightDamping", 100}}),
                                                           6.f, 2.f},
                                           PlainFollowCase{"vehicle",
                                                           Comp("SmoothFollowCSharp", {{"Vehicle1", "#Car"},
                                                                                       {"Vehicle2", "#Other"},
                                                                                       {"rotationDamping", 100},
                                                                                       {"heightDamping", 100}}),
                                                           10.f, 5.f}),
                         [](const auto& info) { return info.param.what; });

TEST(SmoothFollowCSharp, EasesHeightAtItsOwnDefaultRate) {
  skytest::TestWorld w(RegisterGameTypes);
  // No damping is given, so the default rate applies. The camera starts at the default distance of
  // 10 behind the car, leaving only the height to close.
  w.WriteScene("Main", json::array({Obj("Cam", {0, 0, -10}, {Comp("SmoothFollowCSharp", {{"Vehicle1", "#Car"}})}),
                                    Obj("Car", {0, 0, 0})}));
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(1);
  // Rate 2 over 1/60 s: a thirtieth of the way from 0 to the wanted 5.
  EXPECT_NEAR(Get(w, "Cam").transform().position().y, 5.f / 30.f, 1e-3f);
}

// The constructor loads the scene and runs one frame, so each test begins with an orbit that has
// finished its set-up.
class CameraOrbitTest : public ::testing::Test {
 protected:
  CameraOrbitTest() : w(RegisterGameTypes) {
    w.WriteScene("Main", json::array({Obj("Orbit", {0, 0, -10}, {Comp("CameraOrbit", {{"target", "#Target"}})}),
                                      Obj("Target", {0, 0, 0})}));
    EXPECT_TRUE(w.Load("Main"));
    w.Frames(1);
  }
  CameraOrbit& orbit() { return Comp<CameraOrbit>(w, "Orbit"); }
  // The press gets a frame of its own, so the following move is seen with the button already down.
  // The release also takes a frame, which keeps one drag from running into the next.
  void Drag(glm::vec2 from, glm::vec2 to) {
    w.engine().input().FeedMouseMove(from);
    w.engine().input().FeedMouseButton(0, true);
    w.Frames(1);
    w.engine().input().FeedMouseMove(to);
    w.Frames(1);
    w.engine().input().FeedMouseButton(0, false);
    w.Frames(1);
  }
  skytest::TestWorld w;
};

TEST_F(CameraOrbitTest, PitchStaysWithinItsLimits) {
  Drag({600, 100}, {600, 700});  // far up: pitch down past the limit
  EXPECT_FLOAT_EQ(orbit().yDeg, -80.f);
  // Two drags go back because the pitch starts from the lower limit and has 160 degrees to cross
  // before the upper one can stop it.
  Drag({600, 700}, {600, 100});
  Drag({600, 700}, {600, 100});
  EXPECT_FLOAT_EQ(orbit().yDeg, 80.f);
}

TEST_F(CameraOrbitTest, HorizontalDragTurnsTheYaw) {
  Drag({600, 300}, {650, 300});
  // 50 px at the pointer axis scale 0.1 is 5 units; times xSpeed 200 × 0.02.
  EXPECT_NEAR(orbit().xDeg, 20.f, 1e-3f);
}

TEST_F(CameraOrbitTest, ZoomStaysWithinItsRange) {
  struct Case {
    float wheel;
    float expected;
  };
  // Positive wheel input zooms in to 0.6 and negative out to 20. Both cases share one orbit, so
  // the second starts at the near limit and crosses the whole range.
  for (const Case c : {Case{1000.f, 0.6f}, Case{-1000.f, 20.f}}) {
    // The wanted distance stops at its limit, but the current distance eases after it, so many
    // frames are needed before the two agree.
    for (int i = 0; i < 200; ++i) {
      w.engine().input().FeedWheel(c.wheel);
      w.Frames(1);
    }
    EXPECT_FLOAT_EQ(orbit().desiredDistance, c.expected) << c.wheel;
    EXPECT_NEAR(orbit().currentDistance, c.expected, 1e-2f) << c.wheel;
    // The orbit's centre lies 1.7 above the target's origin, and the distance is measured from
    // there.
    EXPECT_NEAR(glm::distance(Get(w, "Orbit").transform().position(), glm::vec3(0, 1.7f, 0)), c.expected, 2e-2f);
  }
}

class MoveScroll : public ::testing::Test {
 protected:
  MoveScroll() : w(RegisterGameTypes) {
    // MinValue holds the larger number and MaxValue the smaller on both axes, so the view may move
    // between 5 and -5.
    w.WriteScene(
        "Main",
        json::array({Obj("View", {0, 0, 0},
                         {Comp("Move", {{"MinValue", 5}, {"MaxValue", -5}, {"MinValueY", 5}, {"MaxValueY", -5}})})}));
    EXPECT_TRUE(w.Load("Main"));
    w.Frames(1);
  }
  Move& move() { return Comp<Move>(w, "View"); }
  skytest::TestWorld w;
};

TEST_F(MoveScroll, ReleasedAfterAFastDragItGlidesSlowingByFivePercentPerFrame) {
  eng::Input& in = w.engine().input();
  in.FeedMouseMove({500, 300});
  in.FeedMouseButton(0, true);
  w.Frames(1);
  in.FeedMouseMove({600, 300});
  w.Frames(1);
  // A drag of 100 px in one frame gives an offset of 1, the starting value for the glide.
  EXPECT_FLOAT_EQ(move().offset, 1.f);
  in.FeedMouseButton(0, false);
  // The release frame already slows the glide once: 1 becomes 0.95, and the next frame makes it
  // 0.9025.
  w.Frames(1);
  const float released = move().offset;
  EXPECT_NEAR(released, 0.95f, 1e-5f);
  const float x0 = Get(w, "View").transform().position().x;
  w.Frames(1);
  EXPECT_NEAR(move().offset, released * 0.95f, 1e-5f);
  // A drag to the right moves the view towards smaller x, so gliding on means that x keeps
  // falling.
  EXPECT_LT(Get(w, "View").transform().position().x, x0) << "still gliding";
}

TEST_F(MoveScroll, NeverLeavesItsBounds) {
  eng::Input& in = w.engine().input();
  in.FeedMouseMove({100, 100});
  in.FeedMouseButton(0, true);
  w.Frames(1);
  // Ten steps of 300 by 200 px push hard against the lower bound on both axes while the button is
  // held.
  for (int i = 0; i < 10; ++i) {
    in.FeedMouseMove({100.f + 300.f * static_cast<float>(i + 1), 100.f + 200.f * static_cast<float>(i + 1)});
    w.Frames(1);
  }
  in.FeedMouseButton(0, false);
  // The glide after release moves the view as well, so sixty more frames check that the bounds
  // also hold without a drag.
  w.Frames(60);
  const glm::vec3 p = Get(w, "View").transform().position();
  EXPECT_FLOAT_EQ(p.x, -5.f);
  EXPECT_FLOAT_EQ(p.y, -5.f);
}

}  // namespace
