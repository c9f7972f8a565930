// The joystick widget family and the press-state widgets, driven by fingers through the UI.

#include <gtest/gtest.h>

#include "HeroTestSupport.h"
#include "engine/app/Platform.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "hero/JoystickForCamControl.h"
#include "hero/JoystickForCharControl.h"
#include "hero/PointerDownScript.h"
#include "hero/Test.h"
#include "hero/UiMultiTouch.h"

using herotest::Comp;
using herotest::Get;
using herotest::Obj;
using nlohmann::json;

namespace {

// A 200 × 200 widget with a centred pivot at `offset` from the screen centre (640, 360); its knob
// is the first child and its `button`.
json Widget(const std::string& name, const std::string& type, glm::vec2 offset, json fields = json::object()) {
  // The knob image takes no raycasts, so a finger that lands on it presses the widget underneath.
  json knob = Obj(name + "Knob", {0, 0, 0},
                  {Comp("RectTransform", {{"sizeDelta", {40, 40}}}), Comp("Image", {{"raycastTarget", false}})});
  // The reference uses the same name the knob was given above; Knob() in the fixture relies on
  // that name too.
  fields["button"] = "#" + name + "Knob";
  return Obj(name, {0, 0, 0},
             {Comp("RectTransform", {{"sizeDelta", {200, 200}}, {"anchoredPosition", {offset.x, offset.y}}}),
              Comp("Image"), Comp(type, fields)},
             {{"children", {knob}}});
}

// A 100 × 100 pressable image without a knob. At (640, 360) it covers x 590 to 690 and y 310 to
// 410, which decides whether a test's finger lands on it.
json Pad(const std::string& name, const std::string& type, glm::vec2 offset) {
  return Obj(name, {0, 0, 0},
             {Comp("RectTransform", {{"sizeDelta", {100, 100}}, {"anchoredPosition", {offset.x, offset.y}}}),
              Comp("Image"), Comp(type)});
}

// CharStick centred at (240, 160), CamStick at (1040, 160), MultiA at (240, 560), MultiB at
// (1040, 560); the press pads at (640, 360) and (640, 110).
json WidgetScene() {
  // With raycasts off, the label cannot take a press meant for one of the widgets.
  json label = Obj("Label", {0, 0, 0}, {Comp("RectTransform"), Comp("Text", {{"raycastTarget", false}})});
  // Only MultiA is wired to the label, so what the label says about pressing comes from that
  // widget alone.
  json children = {Widget("CharStick", "JoystickForCharControl", {-400, -200}),
                   Widget("CamStick", "JoystickForCamControl", {400, -200}),
                   Widget("MultiA", "UiMultiTouch", {-400, 200}, {{"Text1", "#Label"}}),
                   Widget("MultiB", "UiMultiTouch", {400, 200}),
                   Pad("Pad", "PointerDownScript", {0, 0}),
                   Pad("Probe", "Test", {0, -250}),
                   label};
  return json::array({Obj("Canvas", {0, 0, 0}, {Comp("RectTransform"), Comp("Canvas")}, {{"children", children}})});
}

class Widgets : public ::testing::Test {
 protected:
  // The UI goes in before the scene is loaded, and one frame runs so that tests begin on a started
  // scene. A constructor cannot hold an ASSERT, which returns on failure, hence EXPECT_TRUE.
  Widgets() : w(RegisterGameTypes) {
    eng::InstallUi(w.engine());
    w.WriteScene("Main", WidgetScene());
    EXPECT_TRUE(w.Load("Main"));
    w.Frames(1);
  }
  // The flag is static and outlives the world, so it is cleared for the next test. The leading ::
  // is needed because inside this fixture the plain name Test means the gtest base class.
  ~Widgets() override { ::Test::active = false; }
  // Only feeds the event. The tests run at least one frame before they look at the widgets.
  void Finger(int id, glm::vec2 p, eng::TouchPhase phase) { w.engine().input().FeedTouch(id, p, phase); }
  void Frames(int n) { w.Frames(n); }
  // Drops z and gives the offset from the widget's centre. The widgets are not scaled here, so it
  // can be compared with the finger's distance from that centre in pixels.
  glm::vec2 Knob(const std::string& widget) { return glm::vec2(Get(w, widget + "Knob").transform().localPosition()); }
  template <class T>
  T& Of(const std::string& name) {
    // With a type argument Comp fetches a component from the world; the Comp used in the scene
    // builders makes JSON.
    return Comp<T>(w, name);
  }
  skytest::TestWorld w;
};

struct DragCase {
  // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string what;
  glm::vec2 to;    // screen point the finger holds
  glm::vec2 knob;  // where the knob settles, widget-local
};

// Widgets is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CharStickDrag : public Widgets, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CharStickDrag, TheKnobSettlesOnThePointerClampedIntoTheRectangle) {
  const DragCase c = GetParam();
  Finger(0, {240, 160}, eng::TouchPhase::Began);
  Frames(1);
  Finger(0, c.to, eng::TouchPhase::Moved);
  // The knob covers 5/6 of the remaining way per frame, so 12 frames leave a tiny fraction of a
  // pixel, far below the tolerance.
  Frames(12);
  EXPECT_NEAR(Knob("CharStick").x, c.knob.x, 0.05f);
  EXPECT_NEAR(Knob("CharStick").y, c.knob.y, 0.05f);
  // The stick publishes its deflection as a percentage of the half width. That half is 100 pixels
  // here, so a knob at 50 publishes 50.
  EXPECT_NEAR(JoystickForCharControl::Xvalue, c.knob.x / 100.f * 100.f, 0.05f);
  EXPECT_NEAR(JoystickForCharControl::Yvalue, c.knob.y / 100.f * 100.f, 0.05f);
  EXPECT_TRUE(Of<JoystickForCharControl>("CharStick").active);
  Finger(0, c.to, eng::TouchPhase::Ended);
}

// Each axis is clamped on its own. A finger at (0, 0) is (-240, -160) from the stick's centre and
// gives (-100, -100), where a clamp by radius would give about (-83, -55). At (1200, 160) the
// offset is (960, 0), which becomes (100, 0).
INSTANTIATE_TEST_SUITE_P(Points, CharStickDrag,
                         ::testing::Values(DragCase{"inside", {290, 210}, {50, 50}},
                                           DragCase{"left_down", {200, 100}, {-40, -60}},
                                           DragCase{"far_right_is_clamped", {1200, 160}, {100, 0}},
                                           DragCase{"outside_a_corner_stays_in_the_square", {0, 0}, {-100, -100}}),
                         [](const auto& info) { return info.param.what; });

TEST_F(Widgets, TheKnobEasesByFrameTimeTimesFiftyAndGlidesHomeOnRelease) {
  Finger(0, {240, 160}, eng::TouchPhase::Began);
  Frames(1);
  Finger(0, {340, 160}, eng::TouchPhase::Moved);
  Frames(1);
  // The share of the remaining distance covered in one frame of 1/60 s: 50 / 60 is about 0.83, so
  // the first frame takes the knob from 0 to about 83.
  const float step = 50.f / 60.f;
  EXPECT_NEAR(Knob("CharStick").x, 100.f * step, 0.05f);
  EXPECT_NEAR(JoystickForCharControl::Xvalue, 100.f * step, 0.05f);
  // The knob has to be at 100 before the release, or the glide checked below would not start from
  // the full distance.
  Frames(10);
  Finger(0, {340, 160}, eng::TouchPhase::Ended);
  Frames(1);
  EXPECT_FLOAT_EQ(JoystickForCharControl::Xvalue, 0.f) << "released: publishes zero at once";
  // One frame of the same easing towards zero leaves about 16.7 of 100. The published value is
  // already zero by then, so the two must not be derived from each other.
  EXPECT_NEAR(Knob("CharStick").x, 100.f * (1.f - step), 0.05f) << "and the knob glides home";
  Frames(10);
  EXPECT_NEAR(Knob("CharStick").x, 0.f, 0.01f);
}

TEST_F(Widgets, TheCharStickFollowsThePrimaryPointerWhereverItIsHeld) {
  Finger(0, {640, 700}, eng::TouchPhase::Began);  // nowhere near the stick
  Frames(12);
  EXPECT_FALSE(Of<JoystickForCharControl>("CharStick").active);
  // The finger is (400, 540) from the stick's centre, clamped to (100, 100). The knob follows
  // although active is false: that flag tells only whether the press was made on the stick.
  EXPECT_NEAR(Knob("CharStick").x, 100.f, 0.05f);
  EXPECT_NEAR(Knob("CharStick").y, 100.f, 0.05f);
  Finger(0, {640, 700}, eng::TouchPhase::Ended);
}

TEST_F(Widgets, TheCamStickFollowsMovingFingersOnlyOncePressedAndDropsOnAnyLift) {
  // A finger moving elsewhere before the stick was pressed does nothing.
  Finger(1, {640, 600}, eng::TouchPhase::Began);
  Frames(1);
  Finger(1, {1140, 160}, eng::TouchPhase::Moved);
  Frames(3);
  // The finger has slid to the stick's right edge, 100 from its centre, but was pressed elsewhere.
  // The comparison is exact because the knob must not have moved at all.
  EXPECT_EQ(Knob("CamStick"), glm::vec2(0.f));
  Finger(2, {1040, 160}, eng::TouchPhase::Began);
  Frames(1);
  EXPECT_TRUE(Of<JoystickForCamControl>("CamStick").active);
  // A fresh move is fed before every frame, since a resting finger is not followed. The last one
  // lies 120 from the centre on both axes, past the edge at 100.
  for (int i = 1; i <= 12; ++i) {
    Finger(2, {1040.f + 10.f * i, 160.f + 10.f * i}, eng::TouchPhase::Moved);
    Frames(1);
  }
  EXPECT_NEAR(Knob("CamStick").x, 100.f, 0.05f) << "clamped on the right edge";
  // Full deflection publishes 1.6 on this stick, not 100 as on the character stick.
  EXPECT_NEAR(JoystickForCamControl::Xvalue, 1.6f, 1e-3f);
  EXPECT_GT(JoystickForCamControl::Yvalue, 1.5f);
  Frames(2);  // held still: a finger that does not move is not followed, the values stay
  EXPECT_NEAR(JoystickForCamControl::Xvalue, 1.6f, 1e-3f);
  Finger(1, {1140, 160}, eng::TouchPhase::Ended);  // the other finger lifts
  Frames(1);
  EXPECT_FALSE(Of<JoystickForCamControl>("CamStick").active);
  EXPECT_FLOAT_EQ(JoystickForCamControl::Xvalue, 0.f);
  // Finger 2 is still down, but the lift of the other finger has ended the drag, so its moves no
  // longer count.
  Finger(2, {1200, 300}, eng::TouchPhase::Moved);
  Frames(2);
  EXPECT_FLOAT_EQ(JoystickForCamControl::Xvalue, 0.f) << "no longer active";
  Finger(2, {1200, 300}, eng::TouchPhase::Ended);
}

TEST_F(Widgets, TwoFingersDriveTwoWidgetsAtOnce) {
  Finger(0, {240, 160}, eng::TouchPhase::Began);   // the primary finger, on the character stick
  Finger(1, {240, 560}, eng::TouchPhase::Began);   // on MultiA
  Finger(2, {1040, 560}, eng::TouchPhase::Began);  // on MultiB
  Frames(1);
  // The character stick listens to the primary pointer, so it has to get finger 0. The other two
  // moves are 190 - 240 = -50 in x for MultiA and 500 - 560 = -60 in y for MultiB.
  Finger(0, {240, 260}, eng::TouchPhase::Moved);
  Finger(1, {190, 560}, eng::TouchPhase::Moved);
  Finger(2, {1040, 500}, eng::TouchPhase::Moved);
  Frames(12);
  EXPECT_NEAR(JoystickForCharControl::Yvalue, 100.f, 0.05f);
  EXPECT_NEAR(JoystickForCharControl::Xvalue, 0.f, 0.05f);
  EXPECT_TRUE(Of<UiMultiTouch>("MultiA").pressing);
  EXPECT_TRUE(Of<UiMultiTouch>("MultiB").pressing);
  EXPECT_NEAR(Knob("MultiA").x, -50.f, 0.05f) << "follows its own finger";
  EXPECT_NEAR(Knob("MultiA").y, 0.f, 0.05f);
  EXPECT_NEAR(Knob("MultiB").x, 0.f, 0.05f);
  EXPECT_NEAR(Knob("MultiB").y, -60.f, 0.05f);
  Finger(1, {190, 560}, eng::TouchPhase::Ended);
  Frames(12);
  EXPECT_FALSE(Of<UiMultiTouch>("MultiA").pressing);
  EXPECT_NEAR(Knob("MultiA").x, 0.f, 0.01f) << "the lifted one goes home";
  EXPECT_NEAR(Knob("MultiB").y, -60.f, 0.05f) << "the held one stays";
  for (int id : {0, 2}) Finger(id, {0, 0}, eng::TouchPhase::Ended);
}

TEST_F(Widgets, AnUnpressedMultiTouchSaysSoAndMarksItselfInUse) {
  UiMultiTouch& a = Of<UiMultiTouch>("MultiA");
  // Cleared by hand so that the check below proves the widget sets it again by itself within a
  // frame.
  a.Using = false;
  Get(w, "Label").GetComponent<eng::Text>()->setText("");
  Frames(1);
  EXPECT_EQ(Get(w, "Label").GetComponent<eng::Text>()->text(), "NotClicking");
  EXPECT_TRUE(a.Using);
  Get(w, "Label").GetComponent<eng::Text>()->setText("");
  Finger(1, {240, 560}, eng::TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Get(w, "Label").GetComponent<eng::Text>()->text(), "") << "not while pressed";
  Finger(1, {240, 560}, eng::TouchPhase::Ended);
}

TEST_F(Widgets, PressStatesHoldWhileTheFingerIsDown) {
  Finger(3, {640, 360}, eng::TouchPhase::Began);  // on the pad
  Finger(4, {640, 110}, eng::TouchPhase::Began);  // on the probe
  Frames(1);
  // No touch events are fed inside the loop, so the pressed state has to last without them.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Of<PointerDownScript>("Pad").pressing);
    EXPECT_TRUE(::Test::active);
    Frames(1);
  }
  Finger(3, {640, 360}, eng::TouchPhase::Ended);
  Finger(4, {640, 110}, eng::TouchPhase::Ended);
  Frames(1);
  EXPECT_FALSE(Of<PointerDownScript>("Pad").pressing);
  EXPECT_FALSE(::Test::active);
}

TEST_F(Widgets, APadEnteredByAFingerPressedElsewhereStaysPressedAfterTheLift) {
  // The lift goes to the element the finger pressed, so only a press made on the pad clears it.
  Finger(5, {640, 250}, eng::TouchPhase::Began);
  Frames(1);
  // (640, 250) lies in the gap between the probe, which ends at y = 160, and the pad, which begins
  // at y = 310, so the press lands on neither.
  EXPECT_FALSE(Of<PointerDownScript>("Pad").pressing);
  Finger(5, {640, 360}, eng::TouchPhase::Moved);
  Frames(1);
  // Entering with a finger that is already down counts as a press.
  EXPECT_TRUE(Of<PointerDownScript>("Pad").pressing);
  Finger(5, {640, 360}, eng::TouchPhase::Ended);
  Frames(1);
  EXPECT_TRUE(Of<PointerDownScript>("Pad").pressing);
}

}  // namespace
