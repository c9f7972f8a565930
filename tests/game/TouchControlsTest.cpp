// The movement stick's mapping and clamping, and the camera touch quarter.

#include <gtest/gtest.h>

#include "HeroTestSupport.h"
#include "engine/app/Platform.h"
#include "engine/input/Input.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "hero/CamMovementControl.h"
#include "hero/NewTouch.h"

using herotest::Comp;
using herotest::Get;
using herotest::Obj;
using nlohmann::json;

namespace {

// A 200 × 200 background whose pivot (its lower-right corner) sits at the screen centre (640, 360),
// so it spans x 440..640 and y 360..560; the knob is its first child.
json StickScene() {
  json knob = Obj("Knob", {0, 0, 0}, {Comp("RectTransform", {{"sizeDelta", {50, 50}}}), Comp("Image")});
  json bg =
      Obj("Stick", {0, 0, 0},
          {Comp("RectTransform", {{"pivot", {1, 0}}, {"sizeDelta", {200, 200}}}), Comp("Image"), Comp("NewTouch")},
          {{"children", {knob}}});
  return json::array({Obj("Canvas", {0, 0, 0}, {Comp("RectTransform"), Comp("Canvas")}, {{"children", {bg}}})});
}

// Keeps one live stick per test. Tests either hand pointer events straight to NewTouch or feed
// device input and run a frame, in which the UI delivers it.
class Stick : public ::testing::Test {
 protected:
  Stick() : w(RegisterGameTypes) {
    eng::InstallUi(w.engine());
    w.WriteScene("Main", StickScene());
    // An ASSERT returns from its function, which a constructor does not allow, so a failed load is
    // reported here and the constructor carries on.
    EXPECT_TRUE(w.Load("Main"));
    w.Frames(1);
  }
  // InputVector is static and outlives the world; without this a test that ends with the stick
  // pushed would hand its deflection to the next one.
  ~Stick() override { NewTouch::Recentre(); }
  NewTouch& stick() { return Comp<NewTouch>(w, "Stick"); }
  glm::vec2 knob() { return Get(w, "Knob").GetComponent<eng::RectTransform>()->anchoredPosition(); }
  // Only the position is filled in; the other fields keep their defaults.
  eng::PointerEventData At(glm::vec2 p) {
    eng::PointerEventData e;
    e.position = p;
    return e;
  }
  skytest::TestWorld w;
};

struct StickCase {
  std::string what;
  glm::vec2 screen;
  glm::vec3 expected;
};

// Stick already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StickMapping : public Stick, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickMapping, MapsThePointerIntoAVectorOfLengthAtMostOne) {
  const StickCase c = GetParam();
  stick().OnDrag(At(c.screen));
  EXPECT_NEAR(NewTouch::InputVector.x, c.expected.x, 1e-4f);
  EXPECT_FLOAT_EQ(NewTouch::InputVector.y, 0.f);
  EXPECT_NEAR(NewTouch::InputVector.z, c.expected.z, 1e-4f);
  EXPECT_LE(glm::length(NewTouch::InputVector), 1.f + 1e-5f);
  // The knob moves by the vector times 100, half the background's side, so at full deflection its
  // centre reaches the edge. Screen up is z in the vector and y for the knob.
  EXPECT_NEAR(knob().x, c.expected.x * 100.f, 1e-2f);
  EXPECT_NEAR(knob().y, c.expected.z * 100.f, 1e-2f);
}

// One divided by the square root of two, the share of each axis in a unit vector along the
// diagonal.
const float kD = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(Points, StickMapping,
                         ::testing::Values(StickCase{"centre", {540, 460}, {0, 0, 0}},
                                           StickCase{"right_edge", {640, 460}, {1, 0, 0}},
                                           StickCase{"bottom_edge", {540, 360}, {0, 0, -1}},
                                           StickCase{"half_up", {540, 510}, {0, 0, 0.5f}},
                                           StickCase{"corner_is_normalised", {640, 560}, {kD, 0, kD}},
                                           StickCase{"far_outside", {1840, 460}, {1, 0, 0}}),
                         [](const auto& info) { return info.param.what; });

TEST_F(Stick, PointerUpAndEscapeRecentre) {
  struct Case {
    const char* what;
    std::function<void()> release;
  };
  const Case cases[] = {{"pointer up",
                         [&] {
                           stick().OnPointerUp(At({0, 0}));
                         }},
                        {"escape", [&] {
                           // The press and the release each get a frame of their own, so the key
                           // is up again when the case ends.
                           w.engine().input().FeedKey(eng::KeyCode::Escape, true);
                           w.Frames(1);
                           w.engine().input().FeedKey(eng::KeyCode::Escape, false);
                           w.Frames(1);
                         }}};
  for (const Case& c : cases) {
    // Both cases share one stick, so each pushes it again, to (0.6, 0, 0.4); otherwise the second
    // could pass on the zero left by the first.
    stick().OnDrag(At({600, 500}));
    ASSERT_NE(NewTouch::InputVector, glm::vec3(0.f));
    c.release();
    EXPECT_EQ(NewTouch::InputVector, glm::vec3(0.f)) << c.what;
    EXPECT_EQ(knob(), glm::vec2(0.f)) << c.what;
  }
}

TEST_F(Stick, TheFirstTouchIsRecordedOnce) {
  stick().OnPointerDown(At({540, 460}));
  EXPECT_EQ(w.engine().prefs().GetInt("FirstTimeClicked"), 1);
  // A value the stick would not write itself: a second press that stored 1 again would show.
  w.engine().prefs().SetInt("FirstTimeClicked", 2);
  stick().OnPointerDown(At({540, 460}));
  EXPECT_EQ(w.engine().prefs().GetInt("FirstTimeClicked"), 2);
}

TEST_F(Stick, AFingerOnTheStickDrivesItThroughTheUi) {
  eng::Input& in = w.engine().input();
  // The finger lands on the stick's centre, where the vector is zero, so the full deflection can
  // only come from the move 100 pixels to the right.
  in.FeedTouch(3, {540, 460}, eng::TouchPhase::Began);
  w.Frames(1);
  in.FeedTouch(3, {640, 460}, eng::TouchPhase::Moved);
  w.Frames(1);
  EXPECT_NEAR(NewTouch::InputVector.x, 1.f, 1e-4f);
  in.FeedTouch(3, {640, 460}, eng::TouchPhase::Ended);
  w.Frames(1);
  EXPECT_EQ(NewTouch::InputVector, glm::vec3(0.f));
}

TEST_F(Stick, TheMouseDrivesTheStickOnTheDesktop) {
  eng::Input& in = w.engine().input();
  in.FeedMouseMove({540, 460});
  in.FeedMouseButton(0, true);
  w.Frames(1);
  in.FeedMouseMove({540, 560});
  w.Frames(1);
  EXPECT_NEAR(NewTouch::InputVector.z, 1.f, 1e-4f);
  // The press went through the UI to OnPointerDown as well, since that is where the pref is set.
  EXPECT_EQ(w.engine().prefs().GetInt("FirstTimeClicked"), 1);
  in.FeedMouseButton(0, false);
  w.Frames(1);
  EXPECT_EQ(NewTouch::InputVector, glm::vec3(0.f));
}

class CameraTouch : public ::testing::Test {
 protected:
  CameraTouch() : w(RegisterGameTypes) {
    w.WriteScene("Main", json::array({Obj("Ctl", {0, 0, 0}, {Comp("CamMovementControl")})}));
    EXPECT_TRUE(w.Load("Main"));
    w.Frames(1);
    // Both offsets are static, so they are zeroed to keep a drag in an earlier test out of this
    // one.
    CamMovementControl::offset = CamMovementControl::offset1 = 0.f;
  }
  CamMovementControl& ctl() { return Comp<CamMovementControl>(w, "Ctl"); }
  // One call is one frame. To put two fingers in the same frame, feed the first to the input
  // directly and use this for the last.
  void Touch(int id, glm::vec2 p, eng::TouchPhase phase) {
    w.engine().input().FeedTouch(id, p, phase);
    w.Frames(1);
  }
  skytest::TestWorld w;
};

TEST_F(CameraTouch, TracksAFingerStartingInTheUpperRightQuarter) {
  // Beyond the screen centre (640, 360) on both axes, hence in the upper right quarter.
  Touch(1, {1000, 600}, eng::TouchPhase::Began);
  EXPECT_EQ(ctl().temptouchid, 1);
  Touch(1, {1020, 590}, eng::TouchPhase::Moved);
  // The offset is the finger's move in this frame times 0.15: 20 pixels give 3, and 10 pixels down
  // give -1.5. It does not add up over frames, so a finger held still gives 0.
  EXPECT_NEAR(CamMovementControl::offset, 20 * 0.15f, 1e-4f);
  EXPECT_NEAR(CamMovementControl::offset1, -10 * 0.15f, 1e-4f);
  w.Frames(1);  // held still
  EXPECT_FLOAT_EQ(CamMovementControl::offset, 0.f);
  Touch(1, {1040, 590}, eng::TouchPhase::Moved);
  Touch(1, {1040, 590}, eng::TouchPhase::Ended);
  EXPECT_EQ(ctl().temptouchid, -1);
  EXPECT_NEAR(CamMovementControl::offset, 20 * 0.15f * 0.01f, 1e-5f) << "decays to 1 % once";
  // The 3 left by the last move became 0.03 on release. Were the decay applied in each frame,
  // three more would bring it down to 0.00000003.
  w.Frames(3);
  EXPECT_NEAR(CamMovementControl::offset, 20 * 0.15f * 0.01f, 1e-5f) << "then stays";
}

TEST_F(CameraTouch, IgnoresFingersStartingElsewhere) {
  // Lower right, upper left and lower left. The move of 30 pixels keeps each finger in its own
  // quarter, and would give 4.5 if it were tracked.
  for (const glm::vec2 start : {glm::vec2(1000, 200), glm::vec2(300, 600), glm::vec2(300, 200)}) {
    Touch(2, start, eng::TouchPhase::Began);
    Touch(2, start + glm::vec2(30, 30), eng::TouchPhase::Moved);
    EXPECT_EQ(ctl().temptouchid, -1) << start.x << "," << start.y;
    EXPECT_FLOAT_EQ(CamMovementControl::offset, 0.f);
    Touch(2, start + glm::vec2(30, 30), eng::TouchPhase::Ended);
  }
}

TEST_F(CameraTouch, TheStickFingerAndTheCameraFingerAreTrackedTogether) {
  // Fed without a frame, so both fingers begin in the frame that the next call runs.
  w.engine().input().FeedTouch(1, {200, 200}, eng::TouchPhase::Began);
  Touch(2, {1000, 600}, eng::TouchPhase::Began);
  w.engine().input().FeedTouch(1, {260, 200}, eng::TouchPhase::Moved);
  Touch(2, {1010, 600}, eng::TouchPhase::Moved);
  EXPECT_EQ(ctl().temptouchid, 2);
  // The camera finger's 10 pixels give 1.5; the other finger's 60 would have given 9.
  EXPECT_NEAR(CamMovementControl::offset, 10 * 0.15f, 1e-4f);
}

}  // namespace
