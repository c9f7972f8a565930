// The level rules on "GameManager": each level's win rule on a small scene of that name, the key's
// three reveals, the task markers, the destination after the key and the first-task pop-up.

#include <gtest/gtest.h>

#include <functional>

#include "LevelRulesSupport.h"
#include "levels/GameManagerScript.h"
#include "levels/VehicleDamageCount.h"

using nlohmann::json;
using rulestest::Comp;
using rulestest::Obj;

namespace {

// Drives GameManagerScript through small scenes whose names pick the win rule under test. Load
// builds the scene and lets it run one frame; a test then writes the state a rule reads (the
// static death count, a car's points, a stored pref or an enemy's controller), steps a frame and
// checks key, markers and counters. Set-up zeroes the death count and two of the prefs, so such
// state has to be written after Load. Checks that follow further frames separate one-shot effects,
// such as the key's sound, from effects that repeat.
const json kKeyClip = {{"keyAppearSound", "keyAppearSound"}};

class Rules : public ::testing::Test {
 protected:
  // The manager wired to a destination, a key hanging under "KeyHolder" and both marker pairs.
  void Load(const std::string& scene, json fields = json::object(), json extra = json::array()) {
    // "#Name" values are references to scene objects; these defaults suit every level, so a test
    // passes only what its own rule adds.
    json f = {{"DestObj", "#Dest"},     {"KEyObj", "#Key"},       {"LockObj", "#Lock1"},
              {"UnLockObj", "#Unlock1"}, {"LockObj2", "#Lock2"}, {"UnLockObj2", "#Unlock2"}};
    // Merged after the defaults, so a test's own field wins over one of the same name.
    for (auto& [k, v] : fields.items()) f[k] = v;
    // The key starts inactive under an active holder. World position is holder (5, 0, 2) plus
    // local (0, 1, 0), that is (5, 1, 2), which lets a test tell whether detaching kept the key's
    // place.
    json holder = Obj("KeyHolder", json::array(), true, json::array({Obj("Key", json::array(), false)}));
    holder["transform"] = {{"position", {5, 0, 2}}};
    holder["children"][0]["transform"] = {{"position", {0, 1, 0}}};
    json objects = json::array({Obj("GameManager", json::array({Comp("GameManagerScript", f)})),
                                Obj("Dest", json::array(), false), holder, Obj("Lock1"),
                                Obj("Unlock1", json::array(), false), Obj("Lock2"),
                                Obj("Unlock2", json::array(), false)});
    for (const auto& o : extra) objects.push_back(o);
    // LevelWorld::Load clears the play log as its last step, so KeySounds counts from zero in each
    // test.
    w.Load(scene, objects, kKeyClip);
  }
  GameManagerScript& gm() { return w.C<GameManagerScript>("GameManager"); }
  // Sets the total rather than adding to it: Dead(4) followed by Dead(5) is one further death. The
  // single frame gives the rule exactly one look at the new total.
  void Dead(int n) {
    EnemyController::NoOfEnemiesDead = n;
    w.Frames(1);
  }
  // Counts over the whole test since Load, and only one-shot plays, because Sounds() leaves out
  // the other log entries.
  int KeySounds() {
    int n = 0;
    for (const auto& clip : w.Sounds()) n += clip == "keyAppearSound";
    return n;
  }
  // Tells the two kinds of reveal apart: some levels move the key to the scene root, others
  // activate it under "KeyHolder".
  bool KeyDetached() { return w.Get("Key").transform().parent() == nullptr; }
  // Both halves must have changed, so this is false for an untouched pair and also for a
  // half-flipped one.
  bool FirstFlipped() { return !w.Active("Lock1") && w.Active("Unlock1"); }
  bool SecondFlipped() { return !w.Active("Lock2") && w.Active("Unlock2"); }

  rulestest::LevelWorld w;
};

TEST_F(Rules, SetUpStartsTheLevelsCountsAfresh) {
  // Stale values go in before Load, so the zeros below can only come from set-up. "Dest" staying
  // hidden also shows that the old 1 in "CanShowkey" never took effect.
  w.prefs().SetInt("CanShowkey", 1);
  w.prefs().SetInt("CountForCarsDamaged", 4);
  EnemyController::NoOfEnemiesDead = 9;
  Load("Level4");
  EXPECT_EQ(w.prefs().GetInt("CanShowkey"), 0);
  EXPECT_EQ(w.prefs().GetInt("CountForCarsDamaged"), 0);
  EXPECT_EQ(EnemyController::NoOfEnemiesDead, 0);
  EXPECT_FALSE(w.Active("Dest"));
}

TEST_F(Rules, Level1TheThirdDeathRevealsTheKeyInThatFrameAndOnlyOnce) {
  Load("Level1");
  Dead(2);
  EXPECT_FALSE(w.Active("Key"));
  Dead(3);
  ASSERT_TRUE(w.Active("Key")) << "the same frame the count reaches 3";
  EXPECT_TRUE(KeyDetached());
  // Had detaching kept the local position, x would be 0 here instead of the holder's 5.
  EXPECT_NEAR(w.Get("Key").transform().position().x, 5.f, 1e-4f) << "stays where it hung";
  EXPECT_NEAR(w.Get("Key").transform().position().y, 1.f, 1e-4f);
  EXPECT_FALSE(gm().TaskCompleted1);
  Dead(4);
  Dead(6);
  EXPECT_EQ(KeySounds(), 1);
  EXPECT_FALSE(FirstFlipped()) << "Level1 shows no task marker";
}

// One run of the two-task test: the scene, and which task is finished first. The other task
// follows as the second.
struct TwoTasks {
  const char* scene;
  bool deathsFirst;
};

class RulesTwoTasks : public Rules, public ::testing::WithParamInterface<TwoTasks> {};

TEST_P(RulesTwoTasks, BothTasksInEitherOrderAndTheKeyWithTheSecond) {
  Load(GetParam().scene);
  // Both are std::function because two capturing lambdas have different types, and the ?:
  // expressions below need one common type.
  const std::function<void()> deaths = [&] { Dead(5); };
  const std::function<void()> box = [&] {
    w.prefs().SetInt("NoOfHealthBoxexCollected", 1);
    w.Frames(1);
  };
  // Runs in both orders; in the box-first runs the total simply stays at 4 until `deaths` raises
  // it to 5.
  Dead(4);
  EXPECT_FALSE(FirstFlipped()) << "4 deaths are not enough";
  (GetParam().deathsFirst ? deaths : box)();
  EXPECT_EQ(gm().NoOfTasksCompleted, 1);
  EXPECT_EQ(FirstFlipped(), GetParam().deathsFirst);
  EXPECT_EQ(SecondFlipped(), !GetParam().deathsFirst);
  // The finished task's condition still holds in these frames (5 deaths, or 1 box). A rule that
  // counted it again would reach 2 tasks and reveal the key too early.
  w.Frames(3);
  EXPECT_FALSE(w.Active("Key"));
  EXPECT_EQ(gm().NoOfTasksCompleted, 1) << "a task counts once";
  (GetParam().deathsFirst ? box : deaths)();
  EXPECT_TRUE(FirstFlipped() && SecondFlipped());
  EXPECT_TRUE(w.Active("Key")) << "in the frame the second task completes";
  EXPECT_TRUE(KeyDetached());
  w.Frames(3);
  EXPECT_EQ(KeySounds(), 1);
  EXPECT_EQ(gm().NoOfTasksCompleted, 2);
}

INSTANTIATE_TEST_SUITE_P(Level2And3, RulesTwoTasks,
                         ::testing::Values(TwoTasks{"Level2", true}, TwoTasks{"Level2", false},
                                           TwoTasks{"Level3", true}, TwoTasks{"Level3", false}),
                         [](const auto& info) {
                           // The suffix may hold only letters, digits and underscores and must be
                           // unique, so scene and order are joined, as in "Level2BoxFirst".
                           return std::string(info.param.scene) + (info.param.deathsFirst ? "DeathsFirst" : "BoxFirst");
                         });

TEST_F(Rules, Level7TheEighthDeathFlipsAndTheCountStartsAgain) {
  Load("Level7");
  Dead(7);
  EXPECT_FALSE(FirstFlipped());
  Dead(8);
  EXPECT_TRUE(FirstFlipped());
  EXPECT_EQ(EnemyController::NoOfEnemiesDead, 0) << "reset by the rule";
  // Dead(7) after this must leave the lock showing, which proves that the flip is not repeated
  // every frame here, unlike on Level17.
  w.SetActive("Lock1", true);  // so the next flip shows
  Dead(7);
  EXPECT_TRUE(w.Active("Lock1"));
  Dead(8);
  EXPECT_FALSE(w.Active("Lock1")) << "eight further deaths flip again";
  EXPECT_FALSE(w.Active("Key")) << "Level7 reveals no key";
}

class Level9 : public Rules {
 protected:
  // Runs before each test body, so Level9 tests start with the scene loaded and both cars at 20
  // points.
  void SetUp() override {
    json car = Obj("Car", json::array({Comp("VehicleDamageCount", {{"DamageCount", 20}})}));
    // json copies are deep, so renaming one car leaves the other alone. Both id and name change to
    // keep the two apart.
    json car1 = car, car2 = car;
    car1["id"] = car1["name"] = "CarA";
    car2["id"] = car2["name"] = "CarB";
    Load("Level9", {{"Car1", "#CarA"}, {"Car2", "#CarB"}}, json::array({car1, car2}));
  }
  // `points` is what the car has left, not the hit it takes: 10 is damaged, 0 or below is
  // destroyed.
  void Damage(const std::string& car, int points) {
    w.C<VehicleDamageCount>(car).DamageCount = points;
    w.Frames(1);
  }
};

TEST_F(Level9, ACarDestroyedTwiceCountsOnceAndTheKeyComesSilentlyInPlace) {
  Damage("CarA", 10);
  EXPECT_EQ(gm().CountForLevelComplLevel9, 0);
  Damage("CarA", 0);
  EXPECT_EQ(gm().CountForLevelComplLevel9, 1) << "0 points left is destroyed";
  Damage("CarA", -10);
  w.Frames(2);
  EXPECT_EQ(gm().CountForLevelComplLevel9, 1) << "the same car counts once";
  EXPECT_EQ(gm().NoOfTasksCompleted, 0);
  Damage("CarB", -5);
  EXPECT_EQ(gm().CountForLevelComplLevel9, 2);
  EXPECT_EQ(gm().NoOfTasksCompleted, 1) << "both cars: one task";
  w.Frames(2);
  EXPECT_FALSE(w.Active("Key")) << "the truck task is still open";
  EXPECT_FALSE(SecondFlipped());

  // The scene has no truck, so its task is added by hand: 1 for the cars plus 1 makes 2, and the
  // key opens on the next frame.
  gm().NoOfTasksCompleted += 1;  // the truck's final hit
  w.Frames(1);
  EXPECT_TRUE(w.Active("Key"));
  EXPECT_FALSE(KeyDetached()) << "keeps its parent";
  EXPECT_EQ(KeySounds(), 0) << "no sound";
  EXPECT_TRUE(SecondFlipped());
  EXPECT_FALSE(gm().TempBoolForKey);
}

TEST_F(Level9, WithoutAKeyTheMarkersStillFlip) {
  // Only the manager's reference is cleared; the "Key" object stays in the scene, so the last
  // check can still show that nothing activated it.
  gm().KEyObj = nullptr;
  Damage("CarA", 0);
  Damage("CarB", 0);
  gm().NoOfTasksCompleted += 1;
  w.Frames(1);
  EXPECT_TRUE(SecondFlipped());
  // The flag drops here even without a key, whereas on Level1 it stays true when the key is gone.
  EXPECT_FALSE(gm().TempBoolForKey);
  EXPECT_FALSE(w.Active("Key"));
}

// One history of the destroyed-car count and whether the rule should fire at any point in it.
struct CarCounts {
  const char* name;
  std::vector<int> perFrame;  // "CountForCarsDamaged" before each frame
  bool fires;
};

class Level13 : public Rules, public ::testing::WithParamInterface<CarCounts> {};

TEST_P(Level13, TheRuleFiresOnlyWhileExactlyOneCarIsDestroyed) {
  Load("Level13");
  for (int count : GetParam().perFrame) {
    // Each value gets a frame of its own, so the rule sees every number in the list and none
    // between them. That is how {0, 2, 2} jumps past 1 and never fires.
    w.prefs().SetInt("CountForCarsDamaged", count);
    w.Frames(1);
  }
  EXPECT_EQ(w.Active("Key"), GetParam().fires);
  EXPECT_EQ(FirstFlipped(), GetParam().fires);
  // Still true while the rule waits and false once it has fired, which keeps the sound to one play
  // over the three frames at 1.
  EXPECT_EQ(gm().TempBoolForLevel13, !GetParam().fires);
  if (GetParam().fires) {
    EXPECT_TRUE(KeyDetached());
    EXPECT_EQ(KeySounds(), 1) << "once, however long the count stays 1";
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, Level13,
                         ::testing::Values(CarCounts{"OneCar", {0, 1, 1, 1}, true},
                                           CarCounts{"ZeroToTwoBetweenFrames", {0, 2, 2}, false},
                                           CarCounts{"TwoThenThree", {2, 3}, false},
                                           CarCounts{"NoCar", {0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rules, Level17TheSeventhDeathRevealsOnceAndTheFlipRepeats) {
  Load("Level17");
  Dead(6);
  EXPECT_FALSE(w.Active("Key"));
  Dead(7);
  EXPECT_TRUE(w.Active("Key"));
  EXPECT_TRUE(KeyDetached());
  EXPECT_TRUE(FirstFlipped());
  w.SetActive("Lock1", true);
  // The flip comes again at 8, so it does not depend on the total being exactly 7; the sound count
  // below shows that the reveal does not come again.
  Dead(8);
  EXPECT_FALSE(w.Active("Lock1")) << "the flip repeats each frame";
  EXPECT_EQ(KeySounds(), 1);
  EXPECT_EQ(EnemyController::NoOfEnemiesDead, 8) << "no reset on Level17";
}

TEST_F(Rules, Level11BothMarkedEnemiesRevealTheKeyInPlace) {
  Load("Level11", {{"RedShirtGuy1", "#Red1"}, {"RedShirtGuy2", "#Red2"}},
       json::array({rulestest::SleepingEnemy("Red1"), rulestest::SleepingEnemy("Red2"),
                    rulestest::SleepingEnemy("Other")}));
  // "Other" is not wired to the manager, so its loss must not count: after it and "Red2" are gone,
  // TempCount is 1, not 2.
  w.Defeat("Other");
  w.Defeat("Red2");
  EXPECT_EQ(gm().TempCount, 1);
  w.Frames(2);
  EXPECT_EQ(gm().TempCount, 1) << "counted once";
  EXPECT_FALSE(w.Active("Key"));
  w.Defeat("Red1");
  EXPECT_EQ(gm().TempCount, 2);
  EXPECT_TRUE(w.Active("Key"));
  EXPECT_FALSE(KeyDetached()) << "revealed where it hangs";
  EXPECT_TRUE(SecondFlipped());
  w.SetActive("Lock2", true);
  w.Frames(1);
  EXPECT_FALSE(w.Active("Lock2")) << "flips every frame from then on";
  EXPECT_EQ(KeySounds(), 1);
}

TEST_F(Rules, AnUnwiredMarkedEnemyNeverCountsAsDefeated) {
  // RedShirtGuy2 is left unset. If an empty reference passed for a defeated enemy, TempCount would
  // reach 2 and the key would appear.
  Load("Level11", {{"RedShirtGuy1", "#Red1"}}, json::array({rulestest::SleepingEnemy("Red1")}));
  w.Defeat("Red1");
  w.Frames(2);
  EXPECT_EQ(gm().TempCount, 1);
  EXPECT_FALSE(w.Active("Key"));
}

class AssistantScenes : public Rules, public ::testing::WithParamInterface<std::string> {};

TEST_P(AssistantScenes, TheAssistantDefeatedRevealsTheKeyAndFlipsTheFirstPair) {
  Load(GetParam(), {{"Assistant", "#Asst"}}, json::array({rulestest::SleepingEnemy("Asst")}));
  w.Frames(2);
  EXPECT_FALSE(w.Active("Key"));
  w.Defeat("Asst");
  // "Level4" is the control case: same wiring and same defeat, but no assistant rule, so nothing
  // may change there.
  const bool ruled = GetParam() != "Level4";
  EXPECT_EQ(w.Active("Key"), ruled);
  EXPECT_EQ(FirstFlipped(), ruled);
  if (ruled) {
    EXPECT_FALSE(KeyDetached());
  }
  w.Frames(2);
  EXPECT_EQ(KeySounds(), ruled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, AssistantScenes,
                         ::testing::Values("AssistantLevel1", "AssistantLevel2", "AssistantLevel3", "BossLevel",
                                           "Level4"));

TEST_F(Rules, OnceTheKeyIsCollectedTheDestinationIsShownEveryFrame) {
  Load("Level4");
  w.Frames(2);
  EXPECT_FALSE(w.Active("Dest"));
  w.prefs().SetInt("CanShowkey", 1);
  w.Frames(1);
  EXPECT_TRUE(w.Active("Dest"));
  // The pref stays 1, so a single frame is enough to bring the destination back.
  w.SetActive("Dest", false);
  w.Frames(1);
  EXPECT_TRUE(w.Active("Dest")) << "re-activated even after something hid it";
}

TEST_F(Rules, ACollectedKeyIsNeverRevealedAgainButTheRuleStillRuns) {
  Load("Level1");
  // Destroys the whole object, then runs a frame so that it is gone before the third death is
  // counted.
  w.w.world().Destroy(w.Get("Key"));
  w.Frames(1);
  Dead(3);
  EXPECT_FALSE(gm().TaskCompleted1);
  EXPECT_EQ(KeySounds(), 0);
  EXPECT_TRUE(gm().TempBoolForKey) << "no key, no reveal";
}

TEST_F(Rules, TheFirstTaskPopUpOpensStepByStepAndFreezesTheLevel) {
  json frame = Obj("Frame");
  Load("Level1", {{"FirstPopUpObj", "#PopUp"}, {"PopUpFrame", "#Frame"}, {"CloseBtn", "#Close"}, {"TextObj", "#Text"}},
       json::array({Obj("PopUp", json::array(), false, json::array({frame, Obj("Close"), Obj("Text")}))}));
  gm().CallFirstTaskCompleteLevel1();
  w.Frames(1);
  EXPECT_TRUE(w.Active("PopUp"));
  // "Close" and "Text" are active in the scene data and their parent is now showing, so only the
  // opening steps can have hidden them.
  EXPECT_FALSE(w.Active("Close"));
  EXPECT_FALSE(w.Active("Text"));
  EXPECT_FALSE(w.Active("Lock1"));
  EXPECT_FALSE(w.Active("Unlock1"));
  EXPECT_LT(w.Get("Frame").transform().localScale().x, 0.5f) << "grows from 0.2";
  w.Seconds(0.6);
  EXPECT_TRUE(w.Active("Text"));
  EXPECT_TRUE(w.Active("Close"));
  EXPECT_TRUE(w.Active("Unlock1"));
  // Time must still run here, about 0.6 s in; the freeze is expected only within the next 0.45 s.
  EXPECT_EQ(w.TimeScale(), 1.f);
  w.Seconds(0.45);
  EXPECT_EQ(w.TimeScale(), 0.f) << "0.4 s after the unlock";
  gm().CloseFirstPopUp();
  // No frame runs between the call and these checks, so closing must hide the pop-up and restore
  // time within the call itself.
  EXPECT_FALSE(w.Active("PopUp"));
  EXPECT_EQ(w.TimeScale(), 1.f);
}

TEST_F(Rules, TheShortBounceFlipsTheFirstPairAtOnce) {
  Load("Level4", {{"PopUpFrame", "#Frame"}}, json::array({Obj("Frame")}));
  gm().CallFunction();
  // Checked before any frame, so the flip has to happen inside CallFunction; only the frame's
  // scaling needs time.
  EXPECT_TRUE(FirstFlipped());
  w.Frames(1);
  EXPECT_LT(w.Get("Frame").transform().localScale().y, 0.9f);
}

}  // namespace
