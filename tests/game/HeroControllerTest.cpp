// The hero controller: meter, death and revive, combos, cool-downs, awards, contacts, lift and throw.

#include <gtest/gtest.h>

#include <functional>

#include "HeroTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Text.h"
#include "hero/CheckingWhichObjToLift.h"
#include "hero/PlayerController.h"
#include "levels/CountForTruckHit.h"
#include "support/LogCapture.h"

using herotest::Comp;
using herotest::Get;
using herotest::Obj;
using nlohmann::json;

namespace {

// Runs the hero's controller in a small scene and reads the outcome from its fields, the prefs,
// the animator and the scene's objects. The constructor writes the animator and installs the
// engine modules; a test may then set prefs or rewrite assets before Load builds the scene, and
// after that it calls the controller, hands it a collider or feeds a key, and steps time. Delays
// are checked on both sides, a little before and a little after they run out, so a delay that
// drifts either way fails.
class Hero : public ::testing::Test {
 protected:
  // The world is built from the parameter and not from scene_, because w is declared first and so
  // initialised before scene_ holds anything.
  explicit Hero(const std::string& scene = "Main") : w(RegisterGameTypes, {scene, "Levelcomplete"}), scene_(scene) {
    w.assets().WriteJson("animators/Player1Animator.json", herotest::HeroController());
    // An empty scene is enough here: the destination test needs one it can load by this name, and
    // checks no more than which scene is active.
    w.WriteScene("Levelcomplete", json::array());
    eng::InstallAnim(w.engine());
    eng::InstallPhysics(w.engine());
    prefs().SetInt("SelectedChar", 1);
  }
  // Puts the hero first and the extra objects after it, in one scene, so that "#Name" fields can
  // refer to them. The single frame at the end lets the controller finish its set-up before a test
  // touches it. A second call builds a new hero, so references taken before it must be fetched
  // again. A failed ASSERT leaves this helper but not the test that called it.
  void Load(json fields = json::object(), json extra = json::array()) {
    json hero = Obj("Player", {0, 0, 0},
                    {Comp("Animator", {{"controller", "Player1Animator"}}), Comp("PlayerController", fields)});
    json objects = json::array({hero});
    for (auto& o : extra) objects.push_back(o);
    w.WriteScene(scene_, objects);
    ASSERT_TRUE(w.Load(scene_));
    w.Frames(1);
  }
  PlayerController& hero() { return Comp<PlayerController>(w, "Player"); }
  eng::Animator& animator() { return Comp<eng::Animator>(w, "Player"); }
  // While a fade runs this is still the state being left, so tests let the fade finish before they
  // read it.
  std::string State() { return animator().GetCurrentAnimatorStateInfo(0).name; }
  eng::PrefStore& prefs() { return w.engine().prefs(); }
  skytest::TestWorld w;
  std::string scene_;
};

// The keys are filled before Load with 7, a value the reset cannot produce, so a key the set-up
// skips shows up as 7 and is named in the failure message.
TEST_F(Hero, SetUpResetsTheLevelKeys) {
  for (const char* key : {"CanAttack", "PlayerAttacking", "LiftedTheObject", "HaveTheExplosion", "CanShowkey",
                          "TempForKeyPopup", "TempForSuperPowerPopup", "NoOfHealthBoxexCollected"})
    prefs().SetInt(key, 7);
  prefs().SetInt("PunchValue", 70);
  Load();
  for (const char* key : {"CanAttack", "PlayerAttacking", "LiftedTheObject", "HaveTheExplosion", "CanShowkey",
                          "TempForKeyPopup", "TempForSuperPowerPopup", "NoOfHealthBoxexCollected"})
    EXPECT_EQ(prefs().GetInt(key), 0) << key;
  EXPECT_EQ(prefs().GetInt("StrengthOfPlayer"), 100);
  EXPECT_EQ(PlayerController::Instance.get(), &hero());
}

// TimeToIncreasePower is the amount added per fill, not a time: 25 at the start, then 25 + 3 x 25
// = 100 after three seconds. The last three seconds would bring 175 if the fill went on.
TEST_F(Hero, TheMeterFillsAtOnceThenEverySecondAndReaches100AtThreeSeconds) {
  Load({{"TimeToIncreasePower", 25}});
  EXPECT_EQ(prefs().GetInt("PunchValue"), 25) << "the first fill comes as the meter starts";
  w.Seconds(1.0);
  EXPECT_EQ(prefs().GetInt("PunchValue"), 50);
  w.Seconds(1.0);
  EXPECT_EQ(prefs().GetInt("PunchValue"), 75);
  w.Seconds(1.0);
  EXPECT_EQ(prefs().GetInt("PunchValue"), 100);
  w.Seconds(3.0);
  EXPECT_EQ(prefs().GetInt("PunchValue"), 100) << "full: the fill stops";
}

// Setting this flag to true holds the fill back: even the first one, which otherwise comes in the
// loading frame, is missing after five seconds.
TEST_F(Hero, CanIncreasePowerKeepsTheMeterEmpty) {
  Load({{"TimeToIncreasePower", 25}, {"CanIncreasePower", true}});
  w.Seconds(5.0);
  EXPECT_EQ(prefs().GetInt("PunchValue"), 0);
}

// Two fills of 50 reach 100 one second in, and the extra 0.1 s gives the reaction time to run. The
// popup starts inactive, so it is looked up with FindAny, and its being active must come from the
// controller.
TEST_F(Hero, AFullMeterPopsUpItsHelpOnceAndPauses) {
  Load({{"TimeToIncreasePower", 50}, {"SuperPowerObj", "#Pop"}},
       json::array({Obj("Pop", {0, 0, 0}, json::array(), {{"active", false}})}));
  w.Seconds(1.1);
  EXPECT_TRUE(w.world().FindAny("Pop")->activeSelf());
  EXPECT_EQ(w.engine().time().timeScale(), 0.f);
  EXPECT_EQ(prefs().GetInt("CanShowPause"), 0);
}

class IntroHero : public Hero {
 protected:
  // The scene's name is the one difference from the base fixture, and the controller picks its
  // intro behaviour by it.
  IntroHero() : Hero("IntroLevel") {}
};

// The meter runs past the usual limit: one fill at the start and three more make 4 x 50 = 200. The
// popup is wired just as in the test above, so its staying hidden is the controller's choice and
// not a missing reference.
TEST_F(IntroHero, InTheIntroTheMeterNeverStopsAndNeverPopsUp) {
  Load({{"TimeToIncreasePower", 50}, {"SuperPowerObj", "#Pop"}},
       json::array({Obj("Pop", {0, 0, 0}, json::array(), {{"active", false}})}));
  w.Seconds(3.1);
  EXPECT_EQ(prefs().GetInt("PunchValue"), 200);
  EXPECT_FALSE(w.world().FindAny("Pop")->activeSelf());
  EXPECT_EQ(w.engine().time().timeScale(), 1.f);
}

TEST_F(Hero, HealthIsCappedAt100InTheSameFrame) {
  Load();
  hero().HealthOfThePlayer = 100.5f;
  w.Frames(1);
  EXPECT_FLOAT_EQ(hero().HealthOfThePlayer, 100.f);
}

// The limit includes zero: 0 and -4 kill, while 0.01 still lives. LevelFailHealthBool runs the
// other way round from what it seems to say, true while the hero lives and false once he has died.
TEST_F(Hero, HealthExactlyZeroIsDeath) {
  struct Case {
    float health;
    bool dies;
  };
  for (const Case c : {Case{0.f, true}, Case{-4.f, true}, Case{0.01f, false}}) {
    // A fresh scene for each value, since the death in one case would otherwise carry over into
    // the next.
    Load();
    hero().HealthOfThePlayer = c.health;
    w.Frames(1);
    EXPECT_EQ(animator().GetInteger("DeadValue"), c.dies ? 1 : 0) << c.health;
    EXPECT_EQ(hero().LevelFailHealthBool, !c.dies) << c.health;
  }
}

// Two delays are bracketed here. The panel is still hidden at 3.0 s and shown by 3.2 s, around its
// 3.1 s; the grace still holds 1.9 s after the revive and is over by 2.1 s. DeadValue goes from 1
// for dead to 2 for revived, and back to 1 on the second death.
TEST_F(Hero, DeathOffersTheSaveMePanelAndAReviveGivesTwoSecondsOfGrace) {
  Load({{"SaveMeObj", "#SaveMe"}, {"HudObj", "#Hud"}},
       json::array({Obj("SaveMe", {0, 0, 0}, json::array(), {{"active", false}}), Obj("Hud")}));
  hero().HealthOfThePlayer = 0.f;
  w.Frames(1);
  EXPECT_FALSE(w.world().FindAny("Hud")->activeSelf());
  w.Seconds(3.0);
  EXPECT_FALSE(w.world().FindAny("SaveMe")->activeSelf()) << "not before 3.1 s";
  w.Seconds(0.2);
  ASSERT_TRUE(w.world().FindAny("SaveMe")->activeSelf());
  hero().SaveMe();
  EXPECT_FLOAT_EQ(hero().HealthOfThePlayer, 50.f);
  EXPECT_EQ(animator().GetInteger("DeadValue"), 2);
  EXPECT_TRUE(w.world().FindAny("Hud")->activeSelf());
  EXPECT_FALSE(w.world().FindAny("SaveMe")->activeSelf());
  // Deadly health is set straight after the revive, so for the next two seconds nothing but the
  // grace keeps the hero from dying again.
  hero().HealthOfThePlayer = -10.f;
  w.Seconds(1.9);
  EXPECT_EQ(animator().GetInteger("DeadValue"), 2) << "no second death during the grace";
  w.Seconds(0.2);
  EXPECT_EQ(animator().GetInteger("DeadValue"), 1) << "the first frame after the grace dies again";
}

// A press moves the combo on when the current state is past half-way. Each 0.3 s wait brings the
// 0.4 s clip beyond its 0.2 s middle and also outlasts the punch's 0.2 s cool-down, so the six
// presses all count, and the sixth wraps from Punch5 back to Punch1.
TEST_F(Hero, PunchesPastHalfWayWalkTheComboAndWrap) {
  Load();
  w.Seconds(0.6);  // the ground loop past half-way
  std::vector<std::string> played;
  for (int i = 0; i < 6; ++i) {
    hero().PunchFunction();
    w.Seconds(0.3);  // fade done, the 0.4 s clip past half-way
    played.push_back(State());
  }
  EXPECT_EQ(played, (std::vector<std::string>{"Punch1", "Punch2", "Punch3", "Punch4", "Punch5", "Punch1"}));
}

TEST_F(Hero, APressInTheFirstHalfReplaysTheSameMove) {
  // Replaces the fixture's controller before Load reads it. With 4 s clips the second press, 0.3 s
  // later, falls far inside the first half, although the cool-down is already over.
  w.assets().WriteJson("animators/Player1Animator.json", herotest::HeroController(4.f));
  Load();
  w.Seconds(0.6);
  hero().PunchFunction();
  w.Seconds(0.3);
  ASSERT_EQ(State(), "Punch1");
  hero().PunchFunction();
  w.Seconds(0.3);
  EXPECT_EQ(State(), "Punch1");
  EXPECT_EQ(hero().PunchingValue, 1);
}

// One frame after loading, the ground loop is still in its first half, so the press cannot step
// the combo and its number stays at 0. The controller must then ask the animator for nothing, as a
// state with that number does not exist and would be warned about.
TEST_F(Hero, AnEarlyFirstPressRequestsNoStateAndLeavesTheCurrentOne) {
  Load();
  // Starts after Load, so warnings from the set-up are not counted.
  skytest::LogCapture log;
  hero().PunchFunction();
  w.Seconds(0.3);
  EXPECT_EQ(State(), "Grounded");
  EXPECT_TRUE(log.Lines("warning").empty()) << "no move numbered 0 is asked for: " << log.All();
}

struct AttackCase {
  const char* what;
  // A pointer to the controller's method, so that the same test bodies run for the three attacks.
  void (PlayerController::*attack)();
  float coolDown;
};

class HeroAttacks : public Hero, public ::testing::WithParamInterface<AttackCase> {};

// CanAttack at 1 is the value that refuses, despite its name. The other conditions are met, with a
// full meter and the ground loop past half-way, so the refusal can come from this key alone. A
// refused attack must also cost nothing: no cool-down starts and the meter stays at 100.
TEST_P(HeroAttacks, RefusedWhileAnEnemyAttacks) {
  Load();
  prefs().SetInt("PunchValue", 100);
  w.Seconds(0.6);
  prefs().SetInt("CanAttack", 1);
  (hero().*GetParam().attack)();
  w.Seconds(0.3);
  EXPECT_EQ(State(), "Grounded");
  EXPECT_TRUE(hero().CanClickKick);
  EXPECT_EQ(prefs().GetInt("PunchValue"), 100);
}

// The three attacks share the one flag CanClickKick but hold it down for different times. For the
// kick it is checked at 1.05 s, still false, and at 1.15 s, true again, around its 1.1 s.
TEST_P(HeroAttacks, CoolsDownForItsOwnTime) {
  Load();
  prefs().SetInt("PunchValue", 100);
  w.Seconds(0.6);
  (hero().*GetParam().attack)();
  EXPECT_FALSE(hero().CanClickKick);
  w.Seconds(GetParam().coolDown - 0.05);
  EXPECT_FALSE(hero().CanClickKick);
  w.Seconds(0.1);
  EXPECT_TRUE(hero().CanClickKick);
}

// The last argument names each case after its `what`; googletest needs such names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Attacks, HeroAttacks,
                         ::testing::Values(AttackCase{"punch", &PlayerController::PunchFunction, 0.2f},
                                           AttackCase{"kick", &PlayerController::KickFunction, 1.1f},
                                           AttackCase{"super", &PlayerController::SuperPowerFunction, 0.8f}),
                         [](const auto& info) { return std::string(info.param.what); });

// The meter is emptied inside the call, before a frame passes, while the crater comes later,
// within 0.6 s. The prefab has to be written for the controller to have something to place, and
// the height is checked because the crater is set slightly above the hero's ground.
TEST_F(Hero, TheSuperPowerEmptiesTheMeterAndLeavesACrater) {
  w.WritePrefab("CraterMobile", Obj("CraterMobile"));
  Load();
  prefs().SetInt("PunchValue", 100);
  hero().SuperPowerFunction();
  EXPECT_EQ(prefs().GetInt("PunchValue"), 0);
  w.Seconds(0.6);
  eng::GameObject* crater = w.world().Find("CraterMobile");
  ASSERT_NE(crater, nullptr);
  EXPECT_NEAR(crater->transform().position().y, 0.46f, 1e-4f);
  w.Seconds(2.0);
  EXPECT_EQ(prefs().GetInt("NormalFall"), 1);
}

struct AwardCase {
  bool badgeWired;
  int start, award;
  std::string label;
};

class HeroAwards : public Hero, public ::testing::WithParamInterface<AwardCase> {};

// The count goes up whether or not a badge is wired, but the label is written later, between 0.9 s
// and 1.1 s after the award. Without the ten badge that write does not happen, even though the
// label itself is wired.
TEST_P(HeroAwards, TheLabelChangesWhenTheBadgeHidesAndOnlyWithTheTenBadgeWired) {
  const AwardCase c = GetParam();
  json fields = {{"PlusAmount1", "#Plus100"}, {"DestroyedAmount", "#Label"}, {"CountForDestrruction", c.start}};
  if (c.badgeWired) fields["PlusAmount"] = "#Plus10";
  Load(fields, json::array({Obj("Plus10", {0, 0, 0}, json::array(), {{"active", false}}),
                            Obj("Plus100", {0, 0, 0}, json::array(), {{"active", false}}),
                            Obj("Label", {0, 0, 0}, {Comp("Text")})}));
  hero().AwardDestruction(c.award);
  w.Seconds(0.9);
  EXPECT_EQ(Comp<eng::Text>(w, "Label").text(), "");
  w.Seconds(0.2);
  EXPECT_EQ(Comp<eng::Text>(w, "Label").text(), c.label);
  EXPECT_EQ(hero().CountForDestrruction, c.start + c.award);
}

// The label shows the new count times 100: 120 + 10 = 130 gives $13000, and 0 + 100 gives $10000.
// The last row repeats the first without the badge, so the wiring alone makes the difference.
INSTANTIATE_TEST_SUITE_P(Awards, HeroAwards,
                         ::testing::Values(AwardCase{true, 120, 10, "$13000"}, AwardCase{true, 0, 100, "$10000"},
                                           AwardCase{false, 120, 10, ""}));

struct ContactCase {
  std::string name, tag;
  float health;
  float healthAfter;
  std::vector<std::pair<std::string, int>> keys;
  bool destroyed;
};

class HeroContacts : public Hero, public ::testing::WithParamInterface<ContactCase> {};

// The hero in this scene has no collider, so physics reports no contact and the handler is called
// by hand. The frame after it lets a destroyed object leave the scene before it is looked up.
TEST_P(HeroContacts, RunTheirActions) {
  const ContactCase c = GetParam();
  Load({{"HealthOfThePlayer", c.health}},
       json::array({Obj(c.name, {0, 0, 0}, {Comp("BoxCollider", {{"isTrigger", true}})}, {{"tag", c.tag}}),
                    Obj("PickupHealth"), Obj("StarsForMap")}));
  hero().OnTriggerEnter(Comp<eng::BoxCollider>(w, c.name));
  w.Frames(1);
  EXPECT_FLOAT_EQ(hero().HealthOfThePlayer, c.healthAfter);
  for (const auto& [key, value] : c.keys) EXPECT_EQ(prefs().GetInt(key), value) << key;
  EXPECT_EQ(w.world().FindAny(c.name) == nullptr, c.destroyed);
}

// Rows with the tag "Untagged" can be told apart by object name alone, and Bystander shows that an
// unknown name changes nothing. The health box lifts 90 to the cap of 100; LevelFail sets health
// to 0 and stays in the scene.
INSTANTIATE_TEST_SUITE_P(
    Contacts, HeroContacts,
    ::testing::Values(ContactCase{"Box", "Health", 90, 100, {{"NoOfHealthBoxexCollected", 1}}, true},
                      ContactCase{"LevelFail", "Untagged", 80, 0, {}, false},
                      ContactCase{"DrumsObj", "Untagged", 80, 80, {{"JumpHelp", 1}}, true},
                      ContactCase{"TheKey", "Key", 80, 80, {{"CanShowkey", 1}, {"TempForKeyPopup", 1}}, true},
                      ContactCase{"Level5TaskObj", "Untagged", 80, 80, {{"CallTargetLevel5", 1}}, true},
                      ContactCase{"Bystander", "Untagged", 80, 80, {{"CanShowkey", 0}}, false}));

// The contact starts a delay and does not load at once: the old scene is still active at 1.9 s and
// the new one is by 2.1 s.
TEST_F(Hero, TheDestinationCompletesTheLevelTwoSecondsLater) {
  Load({},
       json::array({Obj("Goal", {0, 0, 0}, {Comp("BoxCollider", {{"isTrigger", true}})}, {{"tag", "Destination"}})}));
  hero().OnTriggerEnter(Comp<eng::BoxCollider>(w, "Goal"));
  w.Seconds(1.9);
  EXPECT_EQ(w.engine().scenes().GetActiveScene().name, "Main");
  w.Seconds(0.2);
  EXPECT_EQ(w.engine().scenes().GetActiveScene().name, "Levelcomplete");
}

// Both contacts arrive in the same frame, well inside the one-second window, so the score rises by
// 10 once. The window guards nothing but the score: both knocks cost health, 100 - 3 - 3 = 94, and
// the second lamp still gets its new tag and a rigidbody.
TEST_F(Hero, TwoLampsKnockedWithinOneSecondScoreTenOnce) {
  Load({{"IsDestructionLevel", true}},
       json::array({Obj("Lamp1", {5, 0, 0}, {Comp("BoxCollider")}, {{"tag", "Lamp"}}),
                    Obj("Lamp2", {-5, 0, 0}, {Comp("BoxCollider")}, {{"tag", "Lamp"}})}));
  w.Seconds(0.6);
  hero().PunchFunction();
  w.Seconds(0.3);
  // The punch must be playing before the contacts, because a lamp touched outside a strike is left
  // alone.
  ASSERT_EQ(State(), "Punch1");
  hero().OnTriggerEnter(Comp<eng::BoxCollider>(w, "Lamp1"));
  hero().OnTriggerEnter(Comp<eng::BoxCollider>(w, "Lamp2"));
  EXPECT_EQ(hero().CountForDestrruction, 10);
  EXPECT_FLOAT_EQ(hero().HealthOfThePlayer, 94.f) << "each knock costs 3";
  EXPECT_EQ(Get(w, "Lamp2").tag(), "LiftableObj");
  EXPECT_NE(Get(w, "Lamp2").GetComponent<eng::Rigidbody>(), nullptr);
}

TEST_F(Hero, ALampTouchedWhileNotStrikingStaysALamp) {
  Load({}, json::array({Obj("Lamp1", {5, 0, 0}, {Comp("BoxCollider")}, {{"tag", "Lamp"}})}));
  hero().OnTriggerEnter(Comp<eng::BoxCollider>(w, "Lamp1"));
  EXPECT_EQ(Get(w, "Lamp1").tag(), "Lamp");
  EXPECT_FLOAT_EQ(hero().HealthOfThePlayer, 100.f);
}

class HeroLift : public Hero {
 protected:
  // Gravity is off, so a released prop keeps the speed of its throw and the speed checks can be
  // exact long after the release.
  static json Prop(const std::string& name, float mass, json at = {0, 0.5f, 1.5f}, const char* tag = "CarObj") {
    return Obj(name, at, {Comp("Rigidbody", {{"mass", mass}, {"useGravity", false}}), Comp("BoxCollider")},
               {{"tag", tag}});
  }
  // Places the sensor, the hold point and one prop, then sets by hand what a lift needs: the prop
  // on the sensor and CanLift at 1. Both are set after Load, since the objects exist only from
  // then on.
  void LoadWithProp(float mass, json extra = json::array(), const char* tag = "CarObj") {
    json objects = json::array({Obj("Sensor", {0, 0, 1}, {Comp("CheckingWhichObjToLift")}), Obj("Hold", {0, 3, 0}),
                                Prop("Prop", mass, {0, 0.5f, 1.5f}, tag)});
    for (auto& o : extra) objects.push_back(o);
    Load({{"LiftObjRef", "#Sensor"}, {"LiftObjPos", "#Hold"}}, objects);
    Comp<CheckingWhichObjToLift>(w, "Sensor").LiftableObj = &Get(w, "Prop");
    prefs().SetInt("CanLift", 1);
  }
  float PropSpeed() { return glm::length(Comp<eng::Rigidbody>(w, "Prop").velocity()); }
  // Down for one frame and up for the next, so the press is seen once and a later press of the
  // same key counts as a new one.
  void Press(eng::KeyCode key) {
    w.engine().input().FeedKey(key, true);
    w.Frames(1);
    w.engine().input().FeedKey(key, false);
    w.Frames(1);
  }
};

// The prop is parented, made kinematic and stripped of its collider within the call, while the
// carry pose takes time and is checked 1.5 s later. A caller may therefore rely on the carried
// state before the animation shows it.
TEST_F(HeroLift, LiftingTakesThePropOntoTheHoldPoint) {
  LoadWithProp(1000.f);
  hero().LiftUpFunction();
  EXPECT_EQ(prefs().GetInt("LiftedTheObject"), 1);
  EXPECT_EQ(Get(w, "Prop").transform().parent(), &Get(w, "Hold").transform());
  EXPECT_TRUE(Comp<eng::Rigidbody>(w, "Prop").isKinematic);
  EXPECT_FALSE(Comp<eng::BoxCollider>(w, "Prop").enabled());
  w.Seconds(1.5);
  EXPECT_EQ(animator().GetInteger("TestForLift"), 1);
  EXPECT_FLOAT_EQ(animator().GetLayerWeight(1), 1.f);
}

// A throw has stages: the explosion key is set in the call, the release follows within 1.2 s, the
// colliders return after the release, and the explosion key is back at 0 by the end. An impulse
// divided by mass gives the speed, 20000 / 1000 = 20, along +z because the hero is not turned.
TEST_F(HeroLift, AThrown1000MassPropFliesWithA20000ImpulseAlongTheHerosForward) {
  LoadWithProp(1000.f);
  hero().LiftUpFunction();
  w.Seconds(1.5);
  hero().ThrowFunction();
  EXPECT_EQ(prefs().GetInt("HaveTheExplosion"), 1) << "a car in flight explodes";
  w.Seconds(1.2);
  EXPECT_EQ(Get(w, "Prop").transform().parent(), nullptr);
  EXPECT_FALSE(Comp<eng::Rigidbody>(w, "Prop").isKinematic);
  const glm::vec3 v = Comp<eng::Rigidbody>(w, "Prop").velocity();
  EXPECT_NEAR(v.z, 20.f, 0.5f) << "20000 / 1000";
  EXPECT_NEAR(v.x, 0.f, 0.1f);
  EXPECT_EQ(prefs().GetInt("LiftedTheObject"), 0);
  w.Seconds(0.4);
  EXPECT_TRUE(Comp<eng::BoxCollider>(w, "Prop").enabled()) << "colliders back 0.35 s after the release";
  EXPECT_FALSE(hero().TempForStoringLiftedObj);
  w.Seconds(1.2);
  EXPECT_EQ(prefs().GetInt("HaveTheExplosion"), 0);
}

// The throw comes first, while CanLift is 1 but nothing is held. For the lift, CanLift is then set
// to 0 with the prop still on the sensor, so the key alone must be enough to refuse.
TEST_F(HeroLift, ThrowWithNothingCarriedAndLiftWithoutReachDoNothing) {
  LoadWithProp(1000.f);
  hero().ThrowFunction();
  w.Seconds(1.2);
  EXPECT_EQ(animator().GetInteger("LiftValue"), 0);
  prefs().SetInt("CanLift", 0);
  hero().LiftUpFunction();
  EXPECT_EQ(prefs().GetInt("LiftedTheObject"), 0);
  EXPECT_EQ(Get(w, "Prop").transform().parent(), nullptr);
}

TEST_F(HeroLift, AnEnemysThrowMessageThrowsACarriedProp) {
  LoadWithProp(1000.f);
  hero().LiftUpFunction();
  // SendMessage returns the number of receivers, so 1 shows that the controller exposes the method
  // by name.
  EXPECT_EQ(Get(w, "Player").SendMessage("ThrowFunction"), 1);
  w.Seconds(1.2);
  EXPECT_EQ(Get(w, "Prop").transform().parent(), nullptr);
}

// However often a throw is asked for before the release (the button pressed again, the V key, an
// enemy close by sending its message every frame), the prop is let go once, with one impulse, and
// a throw that comes before the carry pose leaves no carry pose behind.
struct RepeatCase {
  const char* what;
  double liftedFor;  // seconds between the lift and the first throw
  std::function<void(PlayerController&, skytest::TestWorld&)> ask;
};

class HeroThrowAskedAgain : public HeroLift, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(HeroThrowAskedAgain, ReleasesThePropOnceAtItsOwnSpeed) {
  const RepeatCase& c = GetParam();
  LoadWithProp(1000.f);
  hero().LiftUpFunction();
  w.Seconds(c.liftedFor);
  hero().ThrowFunction();
  // Asks again on 60 frames in a row, so the requests cover the wait before the release as well as
  // the time after it.
  for (int frame = 0; frame < 60; ++frame) {
    c.ask(hero(), w);
    w.Frames(1);
  }
  w.Seconds(0.3);
  EXPECT_EQ(Get(w, "Prop").transform().parent(), nullptr);
  EXPECT_NEAR(PropSpeed(), 20.f, 0.5f) << "one 20000 impulse on 1000 kg";
  // Leaves time for a second release that was queued to go off. With gravity off, a second impulse
  // would show as a speed near 40.
  w.Seconds(2.0);
  EXPECT_NEAR(PropSpeed(), 20.f, 0.5f) << "no release left over";
  EXPECT_FLOAT_EQ(animator().GetLayerWeight(1), 0.f) << "empty hands stay out of the carry pose";
  EXPECT_EQ(prefs().GetInt("LiftedTheObject"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Repeats, HeroThrowAskedAgain,
    ::testing::Values(
        RepeatCase{"ButtonAgain", 1.5, [](PlayerController& h, skytest::TestWorld&) { h.ThrowFunction(); }},
        RepeatCase{"EnemyMessageBeforeTheCarryPose", 0.1,
                   [](PlayerController& h, skytest::TestWorld&) { h.gameObject().SendMessage("ThrowFunction"); }},
        RepeatCase{"VKey", 1.5,
                   [](PlayerController&, skytest::TestWorld& w) {
                     // Feeds the opposite of the key's present state, so V goes down and up on
                     // alternate frames and gives a new press on every second one.
                     w.engine().input().FeedKey(eng::KeyCode::V, w.engine().input().GetKey(eng::KeyCode::V) == false);
                   }}),
    [](const auto& info) { return std::string(info.param.what); });

// A second lift while a prop is held, by the button or the C key, with another prop in reach or
// none, keeps the held prop: it stays the one carried and the next throw lets it go.
struct SecondLiftCase {
  const char* what;
  bool key;
  bool otherInReach;
};

class HeroSecondLift : public HeroLift, public ::testing::WithParamInterface<SecondLiftCase> {};

TEST_P(HeroSecondLift, KeepsTheHeldProp) {
  const SecondLiftCase& c = GetParam();
  LoadWithProp(1000.f, json::array({Prop("Other", 1000.f, {1, 0.5f, 1.5f})}));
  hero().LiftUpFunction();
  w.Seconds(0.5);
  auto& sensor = Comp<CheckingWhichObjToLift>(w, "Sensor");
  sensor.LiftableObj = c.otherInReach ? &Get(w, "Other") : nullptr;
  // Set again so that CanLift does not refuse the second lift; what has to refuse it is the prop
  // already in hand.
  prefs().SetInt("CanLift", 1);
  if (c.key)
    Press(eng::KeyCode::C);
  else
    hero().LiftUpFunction();
  EXPECT_EQ(hero().TempForStoringLiftedObj.get(), &Get(w, "Prop"));
  EXPECT_EQ(Get(w, "Other").transform().parent(), nullptr) << "the other prop stays where it stands";
  w.Seconds(1.0);
  hero().ThrowFunction();
  w.Seconds(1.2);
  EXPECT_EQ(Get(w, "Prop").transform().parent(), nullptr);
  EXPECT_NEAR(PropSpeed(), 20.f, 0.5f);
  EXPECT_EQ(prefs().GetInt("LiftedTheObject"), 0);
}

INSTANTIATE_TEST_SUITE_P(Lifts, HeroSecondLift,
                         ::testing::Values(SecondLiftCase{"ButtonOtherInReach", false, true},
                                           SecondLiftCase{"ButtonNothingInReach", false, false},
                                           SecondLiftCase{"KeyOtherInReach", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// CanLift is still 1 from the set-up, so the key says yes while the sensor has nothing. The lift
// must check the object too, before it writes any state.
TEST_F(HeroLift, ALiftWithNothingInReachTakesNothingUp) {
  LoadWithProp(1000.f);
  Comp<CheckingWhichObjToLift>(w, "Sensor").LiftableObj = nullptr;
  hero().LiftUpFunction();
  EXPECT_EQ(prefs().GetInt("LiftedTheObject"), 0) << "hands that hold nothing keep punch, kick and jump";
  EXPECT_FALSE(hero().TempForStoringLiftedObj);
}

// A target a few metres in front is struck by the thrown prop: its colliders are back once it is
// clear of the hero, before it reaches the target.
TEST_F(HeroLift, APropThrownAtCloseRangeStrikesTheTarget) {
  // The target's box is 2 deep around z = 4.5, so its near face is at 3.5, and it is 3 high around
  // y = 2, so it covers the hold point's height of 3. It is kinematic and stays put, and with 5
  // hits allowed a single one does not reach the maximum.
  LoadWithProp(300.f,
               json::array({Obj("Target", {0, 2, 4.5f},
                                {Comp("Rigidbody", {{"isKinematic", true}}), Comp("BoxCollider", {{"size", {3, 3, 2}}}),
                                 Comp("CountForTruckHit", {{"MaxCountForLevelCom", 5}})})}),
               "LiftableObj");
  hero().LiftUpFunction();
  Get(w, "Prop").transform().setLocalPosition({0, 0, 0.5f});  // where the carry pose holds it, over the head
  w.Seconds(1.5);
  hero().ThrowFunction();
  w.Seconds(1.6);
  EXPECT_EQ(CountForTruckHit::NoOfHits, 1);
  EXPECT_LT(Get(w, "Prop").transform().position().z, 3.5f) << "stopped at the target's near face";
}

// Each desktop key reaches the hero's action it stands for, pressed 0.6 s in (the ground loop past
// half-way, so a combo step has a move to play), with a prop in reach or already held.
struct KeyCase {
  const char* what;
  eng::KeyCode key;
  int meter;
  bool carrying;
  std::string state;
  std::vector<std::pair<std::string, int>> keys;
};

class HeroKeys : public HeroLift, public ::testing::WithParamInterface<KeyCase> {};

// The key is fed through the input system, so the path from key to action is tested and not just
// the action. A carried prop is lifted before the wait.
TEST_P(HeroKeys, ReachTheirActions) {
  const KeyCase& c = GetParam();
  LoadWithProp(1000.f);
  if (c.carrying) hero().LiftUpFunction();
  w.Seconds(0.6);
  // Set last, just before the key, so that the exact value, such as 99 against 100, is what the
  // controller sees.
  prefs().SetInt("PunchValue", c.meter);
  w.engine().input().FeedKey(c.key, true);
  w.Frames(1);
  w.engine().input().FeedKey(c.key, false);
  w.Seconds(0.3);
  EXPECT_EQ(State(), c.state);
  for (const auto& [key, value] : c.keys) EXPECT_EQ(prefs().GetInt(key), value) << key;
  // This also holds for V: 0.3 s after the key the throw has begun but the prop is still on the
  // hold point, as the release comes later.
  EXPECT_EQ(Get(w, "Prop").transform().parent() == &Get(w, "Hold").transform(), c.carrying || c.key == eng::KeyCode::C)
      << "only C takes the prop up";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeroKeys,
    ::testing::Values(KeyCase{"ZPunches", eng::KeyCode::Z, 0, false, "Punch1", {{"PunchValue", 0}}},
                      KeyCase{"XKicks", eng::KeyCode::X, 0, false, "Kick1", {}},
                      KeyCase{"FFiresAFullMeter", eng::KeyCode::F, 100, false, "SuperPower", {{"PunchValue", 0}}},
                      KeyCase{"FWaitsForTheMeter", eng::KeyCode::F, 99, false, "Grounded", {{"PunchValue", 99}}},
                      KeyCase{"FNotWhileCarrying", eng::KeyCode::F, 100, true, "Grounded", {{"PunchValue", 100}}},
                      KeyCase{"CLifts", eng::KeyCode::C, 0, false, "Grounded", {{"LiftedTheObject", 1}}},
                      KeyCase{"VThrows", eng::KeyCode::V, 0, true, "Grounded", {{"HaveTheExplosion", 1}}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
