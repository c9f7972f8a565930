// The mission triggers on small level scenes: the opening fly-over and "LetsPlay", the assistant
// levels' opening, the duel manager, the intro lessons, the guarded volume, the car launcher, the
// save-me panel's answers, the two spawners and the kidnap cut scenes' voices.

#include <gtest/gtest.h>

#include <map>

#include "LevelRulesSupport.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/PlayerController.h"
#include "levels/CollCheck.h"
#include "levels/InstCar.h"
#include "levels/IntriLevelColliderChecker.h"
#include "levels/NewGameMAnager.h"
#include "levels/NoOfTimesAssistantLevelPlayed.h"
#include "levels/SaveMe.h"
#include "levels/StartingCamMove.h"
#include "levels/TriggerCheckForlevel17.h"
#include "sdk/Services.h"
#include "sdk/native/StandInNative.h"
#include "services/PluginManager.h"

using nlohmann::json;
using rulestest::Comp;
using rulestest::Obj;

namespace {

// Replaces the whole transform, so a rotation set earlier on the object would be lost. The object
// is taken by value, and the caller's JSON stays unchanged.
json At(json o, glm::vec3 p) {
  o["transform"] = {{"position", {p.x, p.y, p.z}}};
  return o;
}
// A hero whose controller sleeps: only its save-me steps are called.
json Hero() {
  // The "#Panel" reference needs an object named Panel in the same scene, so each scene that uses
  // this hero also lists one.
  return Obj("Hero", json::array({{{"type", "PlayerController"}, {"enabled", false}, {"fields", {{"SaveMeObj", "#Panel"}}}}}));
}
json Trigger(const std::string& id) { return Obj(id, json::array({Comp("BoxCollider", {{"isTrigger", true}})})); }
// Dereferences the lookup without a check, so the object passed in must carry a BoxCollider
// itself; one on a child is a separate object to fetch.
eng::Collider& ColliderOf(eng::GameObject& go) { return *go.GetComponent<eng::BoxCollider>(); }

// GoogleTest builds a new fixture for each test, so each one starts with its own LevelWorld.
class Triggers : public ::testing::Test {
 protected:
  rulestest::LevelWorld w;
};

// --- the opening fly-over ---

class FlyOver : public Triggers {
 protected:
  // Places the rig 12 units from its target along z and at the same height, so at 6 units a second
  // the glide lasts 2 s. The button, the main buttons, the main camera and the panel start hidden
  // while the opening object starts visible, so each later switch shows as a change.
  void SetUp() override {
    json rig = At(Obj("Rig", json::array({Comp("StartingCamMove", {{"XPlus", true},
                                                                   {"TargetPosToMove", "#Target"},
                                                                   {"SpeedToMove", 6},
                                                                   {"LetsPlayBtn", "#LetsPlay"},
                                                                   {"MainButtonsObj", "#Buttons"},
                                                                   {"StartingObj", "#Opening"},
                                                                   {"MainCam", "#MainCam"},
                                                                   {"Enemyobj", "#Thug"}})})),
                  {0, 10, 0});
    w.Load("Level1",
           json::array({rig, At(Obj("Target"), {0, 10, 12}), Trigger("CamMovePos"), Obj("LetsPlay", json::array(), false),
                        Obj("Buttons", json::array(), false), Obj("Opening"), Obj("MainCam", json::array(), false),
                        rulestest::SleepingEnemy("Thug"), Hero(), Obj("Panel", json::array(), false)}),
           {{"LetsPlaySound", "LetsPlaySound"}});
  }
  StartingCamMove& rig() { return w.C<StartingCamMove>("Rig"); }
};

TEST_F(FlyOver, TheRigGlidesToItsTargetAndStopsThere) {
  EXPECT_EQ(StartingCamMove::instance.get(), &rig());
  const float z0 = w.Get("Rig").transform().position().z;
  // One second covers 6 of the 12 units. The further 3 s would carry the rig to 24 if it didn't
  // stop, so the tight tolerance at 12 proves that it neither overshoots nor ends short.
  w.Seconds(1.0);
  EXPECT_NEAR(w.Get("Rig").transform().position().z - z0, 6.f, 0.15f) << "6 units a second";
  w.Seconds(3.0);
  EXPECT_NEAR(w.Get("Rig").transform().position().z, 12.f, 1e-4f) << "exactly at the target";
  EXPECT_NEAR(w.Get("Rig").transform().position().y, 10.f, 1e-4f);
}

TEST_F(FlyOver, ReachingTheMarkShowsLetsPlayWhichHandsOverToPlay) {
  // The handler is called directly with the collider of CamMovePos, so the result doesn't depend
  // on when the glide would reach that volume.
  rig().OnTriggerEnter(ColliderOf(w.Get("CamMovePos")));
  EXPECT_TRUE(w.Active("LetsPlay"));
  // Sent by method name with the button's name as argument. The ASSERT ends the test here if the
  // message isn't taken, because the checks below all depend on its effects.
  ASSERT_EQ(w.Get("Rig").SendMessage("ButtonActions", std::string("LetsPlay")), 1);
  EXPECT_EQ(w.Sounds(), std::vector<std::string>{"LetsPlaySound"});
  EXPECT_EQ(w.prefs().GetInt("CanShowPause"), 1);
  EXPECT_TRUE(w.Active("Buttons"));
  EXPECT_TRUE(w.Active("MainCam"));
  EXPECT_TRUE(w.C<EnemyController>("Thug").PlayerWithInRange) << "the first enemy engages at once";
  EXPECT_FALSE(w.Active("LetsPlay"));
  EXPECT_FALSE(w.Active("Opening"));
}

TEST_F(FlyOver, AnyOtherVolumeLeavesTheButtonHidden) {
  // Target has no collider in the scene, so one is added here, and gameObject() leads back to the
  // object that ColliderOf expects.
  rig().OnTriggerEnter(ColliderOf(w.Get("Target").AddComponent<eng::BoxCollider>()->gameObject()));
  EXPECT_FALSE(w.Active("LetsPlay"));
  w.Get("Rig").SendMessage("ButtonActions", std::string("Other"));
  EXPECT_FALSE(w.Active("Buttons"));
}

TEST_F(FlyOver, TheHeroHidesTheMainButtonsWhileTheSaveMePanelShows) {
  // The main buttons load hidden, so they are first shown through LetsPlay. Without this step the
  // check that the panel hides them would pass without proving anything.
  w.Get("Rig").SendMessage("ButtonActions", std::string("LetsPlay"));
  auto& hero = w.C<PlayerController>("Hero");
  // Failing and saving are a pair: the first shows the panel and hides the buttons, the second
  // reverses both.
  hero.CallLevelFail();
  EXPECT_TRUE(w.Active("Panel"));
  EXPECT_FALSE(w.Active("Buttons"));
  hero.SaveMe();
  EXPECT_FALSE(w.Active("Panel"));
  EXPECT_TRUE(w.Active("Buttons"));
}

// --- the assistant and boss levels' opening ---

struct Strength {
  const char* scene;
  // Play count stored in the preferences before the scene loads.
  int plays;
  // StaminaOfTheEnemy expected after loading. The value 7 means that the opening left the scene's
  // own number alone.
  float stamina;
};

// Serves both the parameter table and a plain TEST_F. The plain test has no parameter, so Load
// takes the scene name as an argument rather than calling GetParam, which is valid only inside the
// TEST_P.
class AssistantOpening : public Triggers, public ::testing::WithParamInterface<Strength> {
 protected:
  void Load(const std::string& scene) {
    json asst = rulestest::SleepingEnemy("Asst");
    // 7 differs from each strength the opening assigns (2, 1.5 and 0.5), so an untouched enemy can
    // be told from a changed one. The line relies on the controller being the first component of
    // the sleeping enemy.
    asst["components"][0]["fields"]["StaminaOfTheEnemy"] = 7;
    w.Load(scene, json::array({At(Obj("Opening", json::array({Comp("NoOfTimesAssistantLevelPlayed",
                                                                    {{"Asistant", "#Asst"},
                                                                     {"ButtonsObj", {"#Punch", "#Kick"}},
                                                                     {"Mapobj", "#Map"},
                                                                     {"FirstCam", "#FirstCam"},
                                                                     {"ContinueBtn", "#Continue"}})})),
                                  {0, 0, 0}),
                               asst, At(Obj("Player"), {0, 0, 10}), Obj("Punch"), Obj("Kick"), Obj("Map"),
                               Obj("FirstCam"), Obj("Continue", json::array(), false)}));
  }
};

TEST_P(AssistantOpening, TheEnemysHitStrengthFollowsThePlayCount) {
  // The count must be stored before Load, because the strength is settled during set-up. The names
  // are compared as std::string, since comparing two char pointers would compare addresses.
  // AssistantLevel1 falls through to the last key, with a count of 0.
  w.prefs().SetInt(GetParam().scene == std::string("BossLevel") ? "NoOfTimeBossLevelPlayed"
                   : GetParam().scene == std::string("AssistantLevel2") ? "NoOfTimeAssistant2LevelPlayed"
                                                                         : "NoOfTimeAssistant3LevelPlayed",
                   GetParam().plays);
  Load(GetParam().scene);
  EXPECT_FLOAT_EQ(w.C<EnemyController>("Asst").StaminaOfTheEnemy, GetParam().stamina);
}

// Both assistant levels drop from 2 on the first play to 0.5 afterwards. The boss level has a
// middle stage: 2 at count 0, 1.5 at 1 and 2, then 0.5 at 3. The generator joins scene and count
// into names such as BossLevelPlayed3, which must be unique and free of punctuation for
// GoogleTest.
INSTANTIATE_TEST_SUITE_P(
    Table, AssistantOpening,
    ::testing::Values(Strength{"AssistantLevel2", 0, 2.f}, Strength{"AssistantLevel2", 1, 0.5f},
                      Strength{"AssistantLevel2", 5, 0.5f}, Strength{"AssistantLevel3", 0, 2.f},
                      Strength{"AssistantLevel3", 2, 0.5f}, Strength{"BossLevel", 0, 2.f},
                      Strength{"BossLevel", 1, 1.5f}, Strength{"BossLevel", 2, 1.5f}, Strength{"BossLevel", 3, 0.5f},
                      Strength{"AssistantLevel1", 0, 7.f}),
    [](const auto& info) { return std::string(info.param.scene) + "Played" + std::to_string(info.param.plays); });

TEST_F(AssistantOpening, TheLevelFreezesOnContinueWhenTheHeroWalksUp) {
  Load("BossLevel");
  // HasKey is checked beside the value because a 0 alone wouldn't show that the key had been
  // written.
  for (const char* key : {"NoOfTimeAssistant2LevelPlayed", "NoOfTimeAssistant3LevelPlayed",
                          "NoOfTimeAssistant4LevelPlayed", "NoOfTimeBossLevelPlayed"}) {
    EXPECT_TRUE(w.prefs().HasKey(key)) << key;
    EXPECT_EQ(w.prefs().GetInt(key), 0) << "created and left at 0";
  }
  // These objects are active in the scene data, so the opening itself must have hidden them during
  // set-up.
  EXPECT_FALSE(w.Active("Punch"));
  EXPECT_FALSE(w.Active("Map"));
  // The opening stands at the origin, so the player's z is the distance. 2.6 must not trigger the
  // pause and 2.4 must, which puts the limit between the two.
  w.Get("Player").transform().setPosition({0, 0, 2.6f});
  w.Frames(2);
  EXPECT_FALSE(w.Active("Continue"));
  w.Get("Player").transform().setPosition({0, 0, 2.4f});
  w.Frames(1);
  EXPECT_TRUE(w.Active("Continue"));
  EXPECT_EQ(w.TimeScale(), 0.f);
  w.Get("Opening").SendMessage("ButtonActions", std::string("Continue"));
  EXPECT_EQ(w.TimeScale(), 1.f);
  EXPECT_TRUE(w.Active("Punch") && w.Active("Kick") && w.Active("Map"));
  EXPECT_FALSE(w.Active("FirstCam"));
  EXPECT_FALSE(w.Active("Continue"));
  // The player still stands at 2.4, inside the limit, so a pause tied to distance alone would
  // freeze the game again in these frames.
  w.Frames(2);
  EXPECT_EQ(w.TimeScale(), 1.f) << "the opening pause happens once";
}

// --- the duel manager ---

class Duel : public Triggers {
 protected:
  // Builds a duel of the given size with one level switch set on the manager. Enemies and bars go
  // into two parallel lists, so entry i of one belongs to entry i of the other. Enemy i gets 100
  // times i health, which makes the full value of each different, and only the first enemy and its
  // bar start active.
  void Load(const std::string& switchName, int enemies) {
    json list = json::array(), bars = json::array();
    json objects = json::array({Obj("Count", json::array({Comp("Text")})), Obj("Pause", json::array(), false)});
    for (int i = 1; i <= enemies; ++i) {
      const std::string n = std::to_string(i);
      list.push_back("#E" + n);
      bars.push_back("#Bar" + n);
      objects.push_back(rulestest::SleepingEnemy("E" + n, 100.f * i, i == 1));
      objects.push_back(Obj("Bar" + n, json::array({Comp("Image")}), i == 1));
    }
    objects.push_back(Obj("Duel", json::array({Comp("NewGameMAnager", {{switchName, true},
                                                                        {"AllEnemies", list},
                                                                        {"AllEnemyHealths", bars},
                                                                        {"NoofPeopleDeadText", "#Count"},
                                                                        {"PauseOBj", "#Pause"}})})));
    w.Load("Level4", objects);
  }
  NewGameMAnager& duel() { return w.C<NewGameMAnager>("Duel"); }
  // Sets the health and then runs one frame, since the manager picks up the change while updating.
  // An assertion right after this call therefore sees the manager's reaction.
  void Health(const std::string& enemy, float h) {
    w.C<EnemyController>(enemy).HealthOfTheEnemy = h;
    w.Frames(1);
  }
  float Fill(const std::string& bar) { return w.C<eng::Image>(bar).fillAmount(); }
  std::string Shown() { return w.C<eng::Text>("Count").text(); }
};

TEST_F(Duel, ThreeEnemiesComeInTurnEachCountedOnceAndTheLastCompletes) {
  Load("IsLevel3", 3);
  // TempHealth holds the full health of the current enemy and is what the bar is divided by: 40 of
  // 100 fills 0.4, and later 50 of 200 fills 0.25. It must move on with each new enemy, or the
  // second bar would show 0.5.
  EXPECT_FLOAT_EQ(duel().TempHealth, 100.f);
  Health("E1", 40);
  EXPECT_FLOAT_EQ(Fill("Bar1"), 0.4f);
  Health("E1", 0);
  EXPECT_EQ(duel().TotalEnemiesDead, 1);
  EXPECT_FALSE(w.Active("Bar1"));
  EXPECT_TRUE(w.Active("E2") && w.Active("Bar2"));
  EXPECT_FLOAT_EQ(duel().TempHealth, 200.f);
  // Lowers the health of an enemy already counted. A count that only looked for health at or below
  // zero would rise again here.
  Health("E1", -10);
  w.Frames(2);
  EXPECT_EQ(duel().TotalEnemiesDead, 1) << "each enemy counts once";
  EXPECT_EQ(Shown(), "1");
  Health("E2", 50);
  EXPECT_FLOAT_EQ(Fill("Bar2"), 0.25f);
  EXPECT_FALSE(w.Active("E3"));
  Health("E2", 0);
  EXPECT_TRUE(w.Active("E3") && w.Active("Bar3"));
  EXPECT_FLOAT_EQ(duel().TempHealth, 300.f);
  // Longer than the 2.5 s completion delay, so a completion wrongly started by the first or second
  // enemy would have changed the scene by now.
  w.Seconds(3.0);
  EXPECT_EQ(w.Scene(), "Level4") << "only the last enemy completes";
  Health("E3", 0);
  EXPECT_EQ(duel().TotalEnemiesDead, 3);
  // The counter text is read one frame after the count itself has changed.
  w.Frames(1);
  EXPECT_EQ(Shown(), "3");
  // The time is split around the delay: after 2.4 s the level must still be running, and 0.2 s
  // more carries it past 2.5 s.
  w.Seconds(2.4);
  EXPECT_EQ(w.Scene(), "Level4");
  w.Seconds(0.2);
  EXPECT_EQ(w.Scene(), "LevelComplete") << "2.5 s after the last enemy fell";
}

TEST_F(Duel, ASingleDuelCompletesOnItsOnlyEnemy) {
  Load("IsLevel1", 1);
  Health("E1", 0);
  EXPECT_EQ(duel().TotalEnemiesDead, 1);
  EXPECT_FALSE(w.Active("Bar1"));
  // Just over the 2.5 s delay, so the scene must have changed although there was no next enemy to
  // bring in.
  w.Seconds(2.6);
  EXPECT_EQ(w.Scene(), "LevelComplete");
}

TEST_F(Duel, AnEnemyWhoseControllerIsGoneNoLongerCounts) {
  Load("IsLevel2", 2);
  // Takes the other way to bring an enemy down: the Health helper lowers the number on a
  // controller that stays, while here the controller is gone before the manager could read a zero.
  w.Defeat("E1");
  EXPECT_EQ(duel().TotalEnemiesDead, 0) << "a fall is seen while the controller is still there";
}

TEST_F(Duel, PauseShowsThePanelAndFreezes) {
  Load("IsLevel1", 1);
  w.Get("Duel").SendMessage("ButtonActions", std::string("Pause"));
  EXPECT_TRUE(w.Active("Pause"));
  EXPECT_EQ(w.TimeScale(), 0.f);
}

// --- the intro lessons ---

class Lessons : public Triggers {
 protected:
  // The drum stands 20 units ahead of the player, outside the 5-unit range, so no lesson opens by
  // itself at the start. The collider named Body is a child of the player, so the volume is
  // entered by a part of the player and not by its root. All pop-ups start hidden.
  void SetUp() override {
    w.Load("IntroLevel",
           json::array({Obj("Checker", json::array({Comp("BoxCollider", {{"isTrigger", true}}),
                                                    Comp("IntriLevelColliderChecker", {{"DrumObj", "#Drum"},
                                                                                       {"JumpPopUp", "#Jump"},
                                                                                       {"LiftPopup", "#Lift"},
                                                                                       {"LiftPopup1", "#Lift1"},
                                                                                       {"ThrowPopup", "#Throw"},
                                                                                       {"introObj", "#Intro"}})})),
                        At(Obj("Player", json::array(), true, json::array({Trigger("Body")})), {0, 0, 0}),
                        At(Obj("Drum"), {0, 0, 20}), Obj("Jump", json::array(), false), Obj("Lift", json::array(), false),
                        Obj("Lift1", json::array(), false), Obj("Throw", json::array(), false),
                        Obj("Intro", json::array({Comp("WellDoneRecorder")}))}));
  }
  IntriLevelColliderChecker& checker() { return w.C<IntriLevelColliderChecker>("Checker"); }
  // The lessons are driven by numbers in the preferences that the checker reads each frame.
  // Writing a value and running one frame is thus one step of the lesson.
  void Step(const char* key, int value) {
    w.prefs().SetInt(key, value);
    w.Frames(1);
  }
  // The recorder stands on the intro object and counts how often the checker has reported a
  // finished lesson.
  int WellDone() { return w.C<rulestest::WellDoneRecorder>("Intro").calls; }
};

TEST_F(Lessons, TheJumpLessonOpensOnceByDistanceOrByTheVolume) {
  w.Frames(2);
  EXPECT_FALSE(w.Active("Jump"));
  // Entering the volume opens the lesson at once, without a frame in between, and moves JumpHelp
  // to 1.
  checker().OnTriggerEnter(ColliderOf(w.Get("Body")));
  EXPECT_TRUE(w.Active("Jump"));
  EXPECT_EQ(w.prefs().GetInt("JumpHelp"), 1);
  EXPECT_EQ(w.TimeScale(), 0.f);
  // The value 2 reports the jump as done. The checker closes the pop-up, resumes time and writes
  // 3, so JumpHelp runs through 1, 2 and 3, and 3 marks the lesson as finished.
  Step("JumpHelp", 2);
  EXPECT_FALSE(w.Active("Jump"));
  EXPECT_EQ(w.TimeScale(), 1.f);
  EXPECT_EQ(w.prefs().GetInt("JumpHelp"), 3);
  // At z 16 the drum is 4 units away, inside the 5-unit range, so only the finished state keeps
  // the lesson closed.
  w.Get("Player").transform().setPosition({0, 0, 16});
  w.Frames(2);
  EXPECT_FALSE(w.Active("Jump")) << "the distance does not open it again";
  EXPECT_EQ(w.prefs().GetInt("JumpHelp"), 3);
  // The lift lesson follows by itself once 2 s have passed since the jump lesson closed, and it
  // freezes time again until its close button is pressed.
  w.Seconds(2.05);
  EXPECT_TRUE(w.Active("Lift")) << "2 s after the jump";
  EXPECT_EQ(w.TimeScale(), 0.f);
  w.Get("Checker").SendMessage("ButtonActions", std::string("LiftClose"));
  EXPECT_FALSE(w.Active("Lift"));
  EXPECT_EQ(w.TimeScale(), 1.f);
}

TEST_F(Lessons, CloserThanFiveUnitsToTheDrumOpensTheJumpLesson) {
  // The drum is at z 20, so 14.9 leaves 5.1 units and stays quiet, while 15.1 leaves 4.9 and opens
  // the lesson.
  w.Get("Player").transform().setPosition({0, 0, 14.9f});
  w.Frames(2);
  EXPECT_FALSE(w.Active("Jump"));
  w.Get("Player").transform().setPosition({0, 0, 15.1f});
  w.Frames(1);
  EXPECT_TRUE(w.Active("Jump"));
  // Entering the volume after the distance has already opened the lesson must leave JumpHelp at 1.
  checker().OnTriggerEnter(ColliderOf(w.Get("Body")));
  EXPECT_EQ(w.prefs().GetInt("JumpHelp"), 1);
}

TEST_F(Lessons, TheLiftAndThrowLessonsOnlyGoForwardsAndEndTheLevel) {
  // ShowingLiftIcon carries this lesson: 2 holds the lift pop-up open, 3 closes it and becomes 4,
  // and 5 closes the throw pop-up and becomes 6. The checker answers the values 3 and 5 by writing
  // the next number, so each is handled once.
  Step("ShowingLiftIcon", 2);
  EXPECT_TRUE(w.Active("Lift1"));
  EXPECT_EQ(w.TimeScale(), 0.f);
  // Hides the pop-up and resumes time by hand. Both must be undone by the next frame, because the
  // value is still 2.
  w.SetActive("Lift1", false);
  w.w.engine().time().setTimeScale(1.f);
  w.Frames(1);
  EXPECT_TRUE(w.Active("Lift1")) << "forced back every frame while the lesson waits";
  EXPECT_EQ(w.TimeScale(), 0.f);
  // Written before Step, because Step runs the frame in which the checker reads the preferences.
  w.prefs().SetInt("LiftedTheObject", 1);
  Step("ShowingLiftIcon", 3);
  EXPECT_FALSE(w.Active("Lift1"));
  EXPECT_EQ(w.prefs().GetInt("ShowingLiftIcon"), 4);
  w.Seconds(2.05);
  EXPECT_TRUE(w.Active("Throw"));
  EXPECT_EQ(w.TimeScale(), 0.f);
  // Puts the old value back after the lift step has run. It must stay 3 this time; a repeated step
  // would have turned it into 4 and started the throw timer again.
  Step("ShowingLiftIcon", 3);
  EXPECT_EQ(w.prefs().GetInt("ShowingLiftIcon"), 3) << "the lift step never runs twice";
  EXPECT_TRUE(w.Active("Throw"));
  Step("ShowingLiftIcon", 5);
  EXPECT_FALSE(w.Active("Throw"));
  EXPECT_EQ(w.TimeScale(), 1.f);
  EXPECT_EQ(w.prefs().GetInt("ShowingLiftIcon"), 6);
  // 4.9 s is just short of the 5 s delay, and the next 0.2 s crosses it, so the report must come
  // in that gap and exactly once.
  w.Seconds(4.9);
  EXPECT_EQ(WellDone(), 0);
  w.Seconds(0.2);
  EXPECT_EQ(WellDone(), 1) << "5 s after the throw lesson closed";
}

// --- the guarded volume ---

TEST_F(Triggers, AnEnemyReachingTheGuardedVolumeFailsTheLevelOnce) {
  // Both colliders sit on children, so what enters the volume is a limb and not the object named
  // Enemy or Stranger.
  json enemy = Obj("Enemy", json::array(), true, json::array({Trigger("EnemyLimb")}));
  json stranger = Obj("Stranger", json::array(), true, json::array({Trigger("StrangerLimb")}));
  w.Load("Level17", json::array({Obj("Guard", json::array({Comp("TriggerCheckForlevel17", {{"Camera", "#Cut"},
                                                                                           {"Explosion", "#Boom"},
                                                                                           {"HudObj", "#Hud"},
                                                                                           {"MapObj", "#Map"},
                                                                                           {"Helicopter", "#Heli"}})})),
                                 enemy, stranger, Obj("Cut", json::array(), false), Obj("Boom", json::array(), false), Obj("Hud"),
                                 Obj("Map"), Obj("Heli")}));
  auto& guard = w.C<TriggerCheckForlevel17>("Guard");
  // The stranger goes first, while nothing has fired yet. After the enemy's entry the volume no
  // longer reacts, so a wrong reaction to the stranger could not be seen.
  guard.OnTriggerEnter(ColliderOf(w.Get("StrangerLimb")));
  EXPECT_FALSE(w.Active("Boom"));
  guard.OnTriggerEnter(ColliderOf(w.Get("EnemyLimb")));
  EXPECT_TRUE(w.Active("Cut") && w.Active("Boom"));
  EXPECT_FALSE(w.Active("Hud") || w.Active("Map") || w.Active("Heli"));
  w.Seconds(1.0);
  // Hides the explosion by hand, so a second firing would show as the object becoming active
  // again.
  w.SetActive("Boom", false);
  guard.OnTriggerEnter(ColliderOf(w.Get("EnemyLimb")));
  EXPECT_FALSE(w.Active("Boom")) << "fires once";
  // This brings the time to 2.0 s after the first entry, and the next 0.1 s passes the 2.05 s
  // mark. Had the second entry restarted the delay, the level would fail only after about 3.05 s.
  w.Seconds(1.0);
  EXPECT_EQ(w.Scene(), "Level17");
  w.Seconds(0.1);
  EXPECT_EQ(w.Scene(), "LevelFail") << "2.05 s after the first entry, not pushed back by the second";
}

// --- the car launcher ---

TEST_F(Triggers, TheLauncherFlingsACarAlongItsRootsForwardAndPrimesItsExplosion) {
  json launcher = Obj("Ramp", json::array(), true,
                      json::array({Obj("Volume", json::array({Comp("BoxCollider", {{"isTrigger", true}}),
                                                              Comp("CollCheck")}))}));
  // Turning the root by 90 degrees about y points its forward along +x. The child turns back by
  // 90, so its own forward stays +z. The two directions differ, and the car's velocity shows which
  // one was used.
  launcher["transform"] = {{"rotation", {0, 90, 0}}};
  launcher["children"][0]["transform"] = {{"rotation", {0, -90, 0}}};
  // Gravity is off so that the launch is the only source of velocity.
  json car = At(Obj("Car", json::array({Comp("Rigidbody", {{"mass", 1000}, {"useGravity", false}}), Comp("BoxCollider")})),
                {0, 5, 30});
  car["tag"] = "CarObj";
  // Same body as the car but without the "CarObj" tag, so the tag is what separates the two in
  // this scene.
  json box = At(Obj("Box", json::array({Comp("Rigidbody", {{"mass", 1000}, {"useGravity", false}}), Comp("BoxCollider")})),
                {0, 5, -30});
  w.Load("Level4", json::array({launcher, car, box}));
  auto& volume = w.C<CollCheck>("Volume");
  // The box is tried first, while HaveTheExplosion is still 0. After the car has set it to 1, a
  // wrong reaction to the box could not be read from it.
  volume.OnTriggerEnter(ColliderOf(w.Get("Box")));
  EXPECT_EQ(w.prefs().GetInt("HaveTheExplosion"), 0);
  volume.OnTriggerEnter(ColliderOf(w.Get("Car")));
  EXPECT_EQ(w.prefs().GetInt("HaveTheExplosion"), 1);
  // Lets the physics advance before the velocity is read. The push is a single impulse: 10000
  // divided by a mass of 1000 gives 10 units a second.
  w.Frames(3);
  const glm::vec3 v = w.C<eng::Rigidbody>("Car").velocity();
  EXPECT_NEAR(v.x, 10.f, 0.5f) << "10000 on 1000 kg along the root's forward (+x), not the volume's";
  EXPECT_NEAR(v.z, 0.f, 0.1f);
  EXPECT_NEAR(glm::length(w.C<eng::Rigidbody>("Box").velocity()), 0.f, 1e-3f);
}

// --- the save-me panel ---

class SaveMePanel : public Triggers {
 protected:
  // Two objects have similar names: SaveMePanel carries the button handler, while Panel is what
  // the hero shows and hides.
  void SetUp() override {
    w.Load("Level1", json::array({Obj("PluginManager", json::array({Comp("PluginManager")})),
                                  Obj("SaveMePanel", json::array({Comp("SaveMe")})),
                                  Hero(), Obj("Panel", json::array(), false)}));
    // The hero's controller is loaded disabled, so the test points the shared instance at it
    // itself. This must come after Load, which creates the controller.
    PlayerController::Instance = &w.C<PlayerController>("Hero");
  }
  void Press(const std::string& button) { w.Get("SaveMePanel").SendMessage("ButtonActions", button); }
};

TEST_F(SaveMePanel, CloseGivesUpToTheLevelFailScene) {
  Press("Close");
  // The new scene is looked for only after a frame has run.
  w.Frames(1);
  EXPECT_EQ(w.Scene(), "LevelFail");
}

// The watched video's revive is played with the ad networks in ServicesAdsTest; offline the button
// only toasts and the hero stays down.
TEST_F(SaveMePanel, OfflineTheVideoButtonToastsAndTheHeroStaysDown) {
  auto& hero = w.C<PlayerController>("Hero");
  // Zero health and an open panel are the state a revive would change, so both are set up first
  // and checked again at the end.
  hero.HealthOfThePlayer = 0.f;
  w.SetActive("Panel", true);
  Press("VideoBtn");
  w.Frames(3);
  // The cast to a reference throws if another implementation is installed, so the test fails
  // instead of reading toasts from the wrong object.
  auto& native = dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(w.w.engine())->native());
  EXPECT_EQ(native.toasts(), std::vector<std::string>{"Network Not Available"});
  EXPECT_FLOAT_EQ(hero.HealthOfThePlayer, 0.f);
  EXPECT_TRUE(w.Active("Panel"));
}

// --- the spawners ---

TEST_F(Triggers, TheTrafficSpawnerPicksEachVehicleAboutAThirdOfTheTime) {
  // The eighth letter, car[7], tells the three names apart and gives each template its own x: 1, 2
  // or 3. A spawned vehicle can thus be matched to the place of its template.
  for (const char* car : {"TrafficA", "TrafficB", "TrafficC"})
    w.w.WritePrefab(car, At({{"name", car}}, {car[7] == 'A' ? 1.f : car[7] == 'B' ? 2.f : 3.f, 0, 9}));
  w.Load("Level4", json::array({Obj("Spawner", json::array({Comp("InstCar", {{"Car1", "TrafficA"},
                                                                            {"Car2", "TrafficB"},
                                                                            {"Car3", "TrafficC"},
                                                                            {"InstTime", 2}})}))}));
  // Counts by exact name over the whole world, so it relies on spawned copies keeping the name of
  // their template. The comparison adds 1 for a match and 0 otherwise.
  auto count = [&](const char* name) {
    int n = 0;
    for (const auto& o : w.w.world().objects()) n += o->name() == name;
    return n;
  };
  auto total = [&] { return count("TrafficA") + count("TrafficB") + count("TrafficC"); };
  // The checks fall at 0.9, 1.1 and 3.1 s. The first vehicle is due at 1 s and the second at 3 s,
  // one InstTime of 2 s later.
  w.Seconds(0.9);
  EXPECT_EQ(total(), 0);
  w.Seconds(0.2);
  EXPECT_EQ(total(), 1) << "the first 1 s after set-up";
  w.Seconds(2.0);
  EXPECT_EQ(total(), 2) << "then every InstTime seconds";
  for (const auto& o : w.w.world().objects()) {
    if (o->name() != "TrafficB") continue;
    EXPECT_FLOAT_EQ(o->transform().position().x, 2.f) << "at the template's place";
  }

  auto& spawner = w.C<InstCar>("Spawner");
  // Vehicles from the timed part are still in the world, so the 900 new ones are counted as a
  // difference. Calling the spawner directly lets no time pass, and its timer can't add any.
  const int before = total();
  std::map<int, int> picks;
  for (int i = 0; i < 900; ++i) {
    spawner.InstantiateCar();
    ++picks[spawner.RandomNumber];
  }
  EXPECT_EQ(total() - before, 900);
  // An even choice gives 300 of each. The standard deviation is the root of 900 × 1/3 × 2/3, about
  // 14, so a margin of 60 is more than four deviations and chance alone will hardly break it.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(picks[k], 300, 60) << "vehicle " << k;
  // Reading picks[k] above creates the entries 0 to 2 if they are absent, so a size of 3 shows
  // that no number outside that range was drawn.
  EXPECT_EQ(picks.size(), 3u);
}

TEST_F(Triggers, TheDrumSpawnerDropsADrumAtOnceAndEveryFourSeconds) {
  // The template is turned by 45 degrees so that a copied rotation would show: its quaternion w
  // would be about 0.92 instead of 1.
  w.w.WritePrefab("Oildrum", {{"name", "Oildrum"}, {"transform", {{"rotation", {0, 45, 0}}}}});
  w.Load("Level4", json::array({At(Obj("Drums", json::array({Comp("InstObjects")})), {3, 1, 4})}));
  // Collects the drums anew on each call, so a list never holds more than the drums present at
  // that moment.
  auto drums = [&] {
    std::vector<eng::GameObject*> out;
    for (const auto& o : w.w.world().objects())
      if (o->name() == "Oildrum") out.push_back(o.get());
    return out;
  };
  // No time has passed since Load, so this drum can't come from the timer. The ASSERT also guards
  // the access to the first element below.
  ASSERT_EQ(drums().size(), 1u) << "the first one at set-up";
  EXPECT_FLOAT_EQ(drums()[0]->transform().position().z, 4.f);
  EXPECT_NEAR(drums()[0]->transform().rotation().w, 1.f, 1e-5f) << "no rotation";
  // The second drum is due at 4 s, and the checks at 3.9 and 4.1 s enclose that moment.
  w.Seconds(3.9);
  EXPECT_EQ(drums().size(), 1u);
  w.Seconds(0.2);
  EXPECT_EQ(drums().size(), 2u);
}

// --- the kidnap cut scenes ---

TEST_F(Triggers, EachKidnapSceneSpeaksItsLineOnceASecondAfterSetUp) {
  // Both classes run through the same steps, each paired with the clip it must play. The scene is
  // loaded again in each round, and the list of sounds must be empty again for the second one.
  for (auto [cls, clip] : {std::pair{"Kidnap1Sound", "Kidnap1"}, std::pair{"nap2SoundKid", "kidnap2"}}) {
    SCOPED_TRACE(cls);
    w.Load("Level4", json::array({Obj("Voice", json::array({Comp(cls)}))}), {{"Kidnap1", "Kidnap1"}, {"kidnap2", "kidnap2"}});
    w.Seconds(0.9);
    EXPECT_TRUE(w.Sounds().empty());
    w.Seconds(0.2);
    EXPECT_EQ(w.Sounds(), std::vector<std::string>{clip});
    // Two more seconds would reveal a repeating timer, as a line spoken every second would by then
    // have been heard again.
    w.Seconds(2.0);
    EXPECT_EQ(w.Sounds().size(), 1u);
  }
}

}  // namespace
