// The intro's lessons played the ways a player can play them: early, late, with the HUD's buttons or
// the desktop keys. Whatever the order, a lesson that freezes the level or hides the stick shows the
// control that ends it, and the intro ends.

#include "HudTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "hero/CheckingWhichObjToLift.h"

using herotest::Comp;
using herotest::Obj;
using hudtest::json;

namespace {

using eng::KeyCode;

json Inactive(json o) {
  o["active"] = false;
  return o;
}

json Trigger(const std::string& name, json behaviour) {
  return Obj(name, {0, 0.5f, 1},
             {Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}),
              Comp("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 2}}}), std::move(behaviour)});
}

class IntroTraps : public hudtest::HudScene {
 protected:
  // The intro with the hero's two lift sensors, the lesson checker and its pop-ups; `extra` adds props.
  void LoadIntro(json extra = json::array()) {
    json objects = json::array(
        {Obj("Player", {0, 0, 0},
             {Comp("Animator", {{"controller", "Player1Animator"}}),
              Comp("PlayerController", {{"HealthOfThePlayer", 100}, {"LiftObjRef", "#Sensor"}, {"LiftObjPos", "#Hold"},
                                        {"IsIntroLevel", true}})}),
         Obj("Hold", {0, 3, 0}), Trigger("Reach", Comp("TempliftCheck")), Trigger("Sensor", Comp("CheckingWhichObjToLift")),
         Obj("Checker", {0, 0, 50},
             {Comp("IntriLevelColliderChecker", {{"LiftPopup1", "#Lift1"}, {"ThrowPopup", "#ThrowLesson"},
                                                 {"introObj", "#hud/hudcanvas"}})}),
         Inactive(Obj("Lift1")), Inactive(Obj("ThrowLesson")), hudtest::HudInstance()});
    objects.back()["overrides"] = {
        {{"path", "HudCanvas"}, {"components", {{{"type", "IntroHelpManager"}, {"enabled", true}}}}}};
    for (auto& o : extra) objects.push_back(o);
    w.WriteScene("IntroLevel", objects);
    ASSERT_TRUE(w.Load("IntroLevel")) << w.engine().scenes().lastError();
    w.Frames(1);
    prefs().SetInt("FirstTimeClicked", 1);  // the stick touched: the moving controls are on
    w.Frames(1);
  }
  // A prop in reach of both sensors, offered for lifting as the sensor offers it.
  void OfferProp() {
    LoadIntro(json::array({Obj("Prop", {0, 0.5f, 1.5f}, {Comp("BoxCollider")}, {{"tag", "LiftableObj"}})}));
    w.C<CheckingWhichObjToLift>("Sensor").LiftableObj = &w.Get("Prop");
    prefs().SetInt("CanLift", 1);
    w.Frames(1);
  }
  void Press(KeyCode key) {
    Key(key, true);
    w.Frames(1);
    Key(key, false);
  }
  bool Holding() { return w.Get("Prop").transform().parent() == &w.Get("Hold").transform(); }
  std::string Scene() { return w.engine().scenes().GetActiveScene().name; }
};

// The fight lesson: a blow struck before its overlay was due (1 s after the first attack) or on it
// (2.5 s) ends it; either way the stick is back and the overlay gone.
struct StrikeCase {
  const char* what;
  KeyCode key;
  int meter;
  double at;
};

void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.what; }

class FightLesson : public IntroTraps, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(FightLesson, EndsAtTheFirstBlowWhenEverItIsStruck) {
  const StrikeCase& c = GetParam();
  LoadIntro();
  prefs().SetInt("PunchValue", c.meter);
  prefs().SetInt("CanShowPunchHelp", 1);  // the first enemy attack
  w.Seconds(c.at);
  if (c.at > 2.0) {
    ASSERT_TRUE(Shown("HelpImg2")) << "the lesson is on screen";
  }
  Press(c.key);
  w.Seconds(3.0 - c.at);
  EXPECT_FALSE(Shown("HelpImg2"));
  EXPECT_FALSE(Shown("Arrow1"));
  EXPECT_FALSE(Shown("BlackImg"));
  EXPECT_TRUE(Shown("Joystick")) << "the hero can walk again";
  EXPECT_TRUE(Shown("Punch"));
  EXPECT_EQ(Int("CanShowPunchHelp"), 4);
  EXPECT_EQ(TimeScale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Strikes, FightLesson,
                         ::testing::Values(StrikeCase{"ZEarly", KeyCode::Z, 0, 1.0}, StrikeCase{"XEarly", KeyCode::X, 0, 1.0},
                                           StrikeCase{"FEarly", KeyCode::F, 100, 1.0},
                                           StrikeCase{"ZOnTheLesson", KeyCode::Z, 0, 2.5},
                                           StrikeCase{"XOnTheLesson", KeyCode::X, 0, 2.5},
                                           StrikeCase{"FOnTheLesson", KeyCode::F, 100, 2.5}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(IntroTraps, ThePunchButtonOnTheLessonStillEndsIt) {
  LoadIntro();
  prefs().SetInt("CanShowPunchHelp", 1);
  w.Seconds(2.1);
  Click("Punch");
  w.Frames(1);
  EXPECT_FALSE(Shown("HelpImg2"));
  EXPECT_TRUE(Shown("Joystick"));
}

// The lift and throw lessons: lifted with the button or C, thrown with the button or V before the
// throw pop-up was due (2 s after the lift) or on it, or made to throw by an enemy close by. Each way
// the level runs on and ends 5 s after the throw with the well-done (2 s more to the next scene).
struct ThrowCase {
  const char* what;
  bool liftByKey;
  enum { Button, VKey, EnemyNearby } how;
  double at;  // seconds after the lift
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.what; }

class ThrowLesson : public IntroTraps, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowLesson, NeverLeavesTheLevelFrozenAndEndsTheIntro) {
  const ThrowCase& c = GetParam();
  OfferProp();
  prefs().SetInt("ShowingLiftIcon", 2);  // the sensor's lift lesson
  w.Frames(1);
  ASSERT_TRUE(Shown("Lift1"));
  ASSERT_EQ(TimeScale(), 0.f);
  ASSERT_TRUE(Shown("LiftUp")) << "the frozen lesson shows its way out";
  if (c.liftByKey)
    Press(KeyCode::C);
  else
    Click("LiftUp");
  w.Frames(1);
  ASSERT_TRUE(Holding());
  EXPECT_FALSE(Shown("Lift1"));
  EXPECT_EQ(TimeScale(), 1.f);
  w.Seconds(c.at);
  if (c.at > 2.0) {
    ASSERT_TRUE(Shown("ThrowLesson"));
    ASSERT_EQ(TimeScale(), 0.f);
  }
  if (c.how == ThrowCase::Button) Click("Throw");
  if (c.how == ThrowCase::VKey) Press(KeyCode::V);
  if (c.how == ThrowCase::EnemyNearby) w.Get("Player").SendMessage("ThrowFunction");
  w.Seconds(2.5);
  EXPECT_FALSE(Holding()) << "let go";
  EXPECT_FALSE(Shown("ThrowLesson"));
  EXPECT_EQ(TimeScale(), 1.f);
  EXPECT_EQ(Int("ShowingLiftIcon"), 6);
  w.Seconds(6.0);
  EXPECT_EQ(Scene(), "LevelComplete") << "the intro ended after its last lesson";
}

INSTANTIATE_TEST_SUITE_P(
    Throws, ThrowLesson,
    ::testing::Values(ThrowCase{"ButtonBeforeThePopUp", false, ThrowCase::Button, 1.5},
                      ThrowCase{"VBeforeThePopUp", false, ThrowCase::VKey, 1.5},
                      ThrowCase{"ButtonOnThePopUp", false, ThrowCase::Button, 2.5},
                      ThrowCase{"VOnThePopUp", false, ThrowCase::VKey, 2.5},
                      ThrowCase{"LiftedByCThrownByButton", true, ThrowCase::Button, 2.5},
                      ThrowCase{"LiftedByCThrownByV", true, ThrowCase::VKey, 1.5},
                      ThrowCase{"AnEnemyCloseBy", false, ThrowCase::EnemyNearby, 0.5}),
    [](const auto& info) { return std::string(info.param.what); });

// A street prop is made liftable at its first touch and offered at the next; the lift lesson, which
// freezes the level, waits for the offer, so the LIFT button is there when it opens.
TEST_F(IntroTraps, AStreetPropTouchedFirstOpensTheLiftLessonWithItsButton) {
  LoadIntro(json::array({Obj("Prop", {0, 0.5f, 1.2f}, {Comp("BoxCollider", {{"size", {0.6, 0.6, 0.6}}})},
                             {{"tag", "LiftableStreetProp"}})}));
  w.Seconds(0.5);
  ASSERT_EQ(Int("ShowingLiftIcon"), 2) << "the sensors saw the prop";
  EXPECT_EQ(w.Get("Prop").tag(), "LiftableObj");
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_TRUE(Shown("Lift1"));
  EXPECT_TRUE(Shown("LiftUp")) << "a frozen lesson without its button holds the player for good";
  Click("LiftUp");
  w.Frames(1);
  EXPECT_TRUE(Holding());
  EXPECT_EQ(TimeScale(), 1.f);
  EXPECT_EQ(Int("ShowingLiftIcon"), 4);
}

}  // namespace
