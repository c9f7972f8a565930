// The melee enemy on small fight scenes: guard and idle attack, chase and stop, attack windows and
// "CanAttack", the strike-back threshold, the super-power blast, knock-down, death, auto-throw.

#include "EnemyTestSupport.h"
#include "SoundFixture.h"
#include "enemies/EnemyController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "hero/PlayerController.h"

using enemytest::Enemy;
using enemytest::EnemyFields;
using enemytest::Obj;
using enemytest::Comp;
using nlohmann::json;

namespace {

// Puts a thug, or two for the blast, into scenes built as JSON, moves simulated time on and then
// reads the stored keys, the animator states and the controller's public fields. `LoadOne` builds
// the usual scene, `thug()` looks the controller up afresh after each load, and `Land` puts the
// hero in a state and hands a limb's collider straight to `OnTriggerEnter`, so a hit does not wait
// for a physics contact. The timed tests look shortly before and shortly after the moment a change
// is due, so their waits add up and must be changed together.
class Melee : public enemytest::EnemyScene {
 protected:
  // `NoOfEnemiesDead` is static and outlives the scene, so it is zeroed on both sides: a death in
  // one test must not show in the count of another.
  void SetUp() override { EnemyController::NoOfEnemiesDead = 0; }
  void TearDown() override { EnemyController::NoOfEnemiesDead = 0; }
  // `fields` goes through `EnemyFields` into the controller. `more` must be a JSON array, since
  // its elements are appended one by one to keep the scene a flat list of objects.
  void LoadOne(json position, json fields = json::object(), bool agent = false, json more = json::array()) {
    json objects = json::array({Enemy("Thug", position, "EnemyController", EnemyFields(fields), agent)});
    for (auto& o : more) objects.push_back(o);
    Load(objects);
  }
  EnemyController& thug() { return C<EnemyController>("Thug"); }
  // A hero hand or leg landing on the thug while the hero is in `state`.
  void Land(const std::string& limb, const std::string& state) {
    // The state has to be entered before the trigger call, because the enemy judges the contact by
    // what the hero is doing: the same hand counts in "Punch1" and does nothing in "Grounded".
    HeroIn(state);
    thug().OnTriggerEnter(Limb(limb));
  }
};

// The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which the enemies
// are placed.
json Ground() {
  return Obj("Ground", {0, -0.5, 0}, {Comp("BoxCollider", {{"size", {40, 1, 40}}})}, {{"layer", "Ground"}});
}

TEST_F(Melee, SetUpResetsTheSharedKeysAndFindsTheHero) {
  // The keys start at 5 so that a later 0 must have been written during the load; an untouched key
  // would still read 5.
  for (const char* key : {"CanAttack", "EnemyAttacked", "RunEnemy", "EnemyIsAttacking", "ThePlayerISAttacked",
                          "NormalFall", "RunningAwayFromPlayer"})
    prefs().SetInt(key, 5);
  LoadOne({0, 0, 5});
  for (const char* key : {"CanAttack", "EnemyAttacked", "RunEnemy", "EnemyIsAttacking", "ThePlayerISAttacked",
                          "NormalFall", "RunningAwayFromPlayer"})
    EXPECT_EQ(prefs().GetInt(key), 0) << key;
  EXPECT_EQ(thug().Player.get(), &Get("Player"));
  EXPECT_EQ(EnemyController::Instance.get(), &thug());
  // The thug stands at z = 5 and the hero at the origin, so the measured distance is exactly 5.
  EXPECT_FLOAT_EQ(thug().DistanceBtPlayer, 5.f);
}

// A guard stands; a hero lingering within 1 without attacking is struck after the idle delay,
// and a hero who attacks first is not.
TEST_F(Melee, AGuardStrikesAHeroLingeringWithinOneAfterTheIdleDelay) {
  LoadOne({0, 0, 0.8}, {{"TimeForEnemyAttckWhenIdle1", 1.0}});
  EXPECT_EQ(C<eng::Animator>("Thug").GetInteger("RunValue"), 0) << "within 1 the guard stance is not taken";
  // The two waits end at 0.9 s and 1.1 s, on either side of the 1.0 s delay set above, so a strike
  // that comes too early fails as well as one that never comes.
  w.Seconds(0.9);
  EXPECT_EQ(prefs().GetInt("CanAttack"), 0);
  w.Seconds(0.2);
  EXPECT_EQ(prefs().GetInt("CanAttack"), 1) << "struck after the idle delay";
  EXPECT_TRUE(thug().PunchAttack);
}

TEST_F(Melee, AGuardFartherThanOneStandsAndAHeroWhoAttacksFirstIsNotStruck) {
  LoadOne({0, 0, 3});
  EXPECT_EQ(C<eng::Animator>("Thug").GetInteger("RunValue"), 2);
  // Moving the transform directly skips the walk: the thug is at once within 1 of the hero without
  // ever having been told to chase.
  thug().transform().setPosition({0, 0, 0.8});
  w.Frames(1);  // this frame measures, schedules the idle attack
  HeroIn("Punch1");  // the hero attacks: "PlayerAttacking" 1 cancels it
  w.Seconds(1.5);
  EXPECT_EQ(prefs().GetInt("CanAttack"), 0);
  EXPECT_FALSE(thug().PunchAttack);
}

TEST_F(Melee, AnEnemyInRangeRunsToTheHeroOnTheMeshAndStopsWithinOne) {
  // The chase moves through the NavMeshAgent, so this scene asks for an agent and brings the
  // ground along.
  LoadOne({0, 0, 7}, {{"PlayerWithInRange", true}}, true, json::array({Ground()}));
  w.Seconds(0.5);
  EXPECT_EQ(C<eng::Animator>("Thug").GetInteger("RunValue"), 1) << "running";
  // The thug starts at 7, so anything under 6.8 proves real movement and not just a running
  // animation.
  EXPECT_LT(thug().transform().position().z, 6.8f);
  w.Seconds(3.0);
  EXPECT_LT(thug().DistanceBtPlayer, 1.f);
  EXPECT_TRUE(C<eng::NavMeshAgent>("Thug").isStopped);
  // The resting place is compared with itself half a second later. `isStopped` alone would not
  // show that the body has come to rest.
  const float z = thug().transform().position().z;
  w.Seconds(0.5);
  EXPECT_NEAR(thug().transform().position().z, z, 0.05f) << "stays stopped";
  EXPECT_GT(z, 0.3f) << "does not run into the hero";
}

// In range and close, the enemy opens a window at once: punches every 0.6 s or kicks every 0.8 s,
// "CanAttack" 1 blocking the hero, then "CanAttack" 0 and a pause of `ToToWaitIdle`.
TEST_F(Melee, AttackWindowsBlockTheHeroAndPauseAfterwards) {
  struct Case {
    int punchOrKick;
    const char* prefix;
    double window;
  };
  // Both cases load the same fields except `RandomNumForPunchOrKick`: 0 leads to punches and a 1.8
  // s window, 9 to kicks and a window as long as `TimeForEnemyKickAttck`, 2.5 s.
  for (const Case c : {Case{0, "Punch", 1.8}, Case{9, "Kick", 2.5}}) {
    LoadOne({0, 0, 0.8}, {{"PlayerWithInRange", true}, {"RandomNumForPunchOrKick", c.punchOrKick},
                          {"TimeForEnemyKickAttck", 2.5}, {"ToToWaitIdle", 3}});
    const double t0 = w.engine().time().unscaledTime();
    // `until` takes a time counted from the load and advances by what is still missing, so frames
    // spent in between do not add up to an error. Its argument must not lie before the present
    // moment.
    auto until = [&](double t) { w.Seconds(t0 + t - w.engine().time().unscaledTime()); };
    EXPECT_EQ(prefs().GetInt("CanAttack"), 1) << c.prefix;
    EXPECT_EQ(prefs().GetInt("CanShowPunchHelp"), 1) << "the first close attack asks for the punch help";
    until(1.25);
    // `rfind(prefix, 0)` can match at position 0 alone, which makes it a "starts with" test that
    // accepts any numbered punch or kick state.
    EXPECT_EQ(StateOf("Thug").rfind(c.prefix, 0), 0u) << StateOf("Thug");
    // The punch is asked for in the middle of the window. One frame later the hero must be neither
    // in another state nor on the way to one, so the transition is checked too.
    C<PlayerController>("Player").PunchFunction();
    w.Frames(1);
    EXPECT_EQ(HeroAnimator().GetCurrentAnimatorStateInfo(0).name, "Grounded") << "the hero cannot attack";
    EXPECT_FALSE(HeroAnimator().IsInTransition(0));
    until(c.window - 0.05);
    EXPECT_EQ(prefs().GetInt("CanAttack"), 1) << c.prefix << " window still open";
    until(c.window + 0.1);
    EXPECT_EQ(prefs().GetInt("CanAttack"), 0) << c.prefix << " window over";
    // For the punch the window ends at 1.8 s and the pause of 3 s at 4.8 s, so the checks fall at
    // 4.7 s and 5.0 s; for the kick they fall at 5.4 s and 5.7 s around 5.5 s.
    until(c.window + 2.9);
    EXPECT_EQ(prefs().GetInt("CanAttack"), 0) << "still pausing";
    until(c.window + 3.2);
    EXPECT_EQ(prefs().GetInt("CanAttack"), 1) << "the pause is over: the next window";
    // Cleared so that a 1 in the kick case has to come from that case's own load and not from the
    // punch case.
    prefs().SetInt("CanShowPunchHelp", 0);
  }
}

// Exactly `MaxHitsTaken` hits never strike back; the next one does unless its draw equals the
// threshold.
TEST_F(Melee, StrikeBackOnlyPastMaxHitsTakenAndNotOnADrawEqualToTheThreshold) {
  for (const bool equal : {false, true}) {
    LoadOne({0, 0, 3}, {{"MaxHitsTaken", 2}});
    for (int hit = 0; hit < 2; ++hit) {
      Land("Fist", "Punch1");
      // Called by hand between the landings, so that both hits count without time having to pass.
      thug().MakeTempBoolTrue();
    }
    EXPECT_EQ(thug().CountForNoOfHits, 2);
    EXPECT_EQ(prefs().GetInt("CanAttack"), 0) << "two hits of two: no strike-back";
    // The hero enters the state before the draws are looked up. Nothing may draw between the
    // preview and `OnTriggerEnter`, or the previewed number would no longer be the one the enemy
    // gets.
    HeroIn("Punch2");
    // A hit takes two draws and the second is the one compared with `RandmNoOfAtckHands`, hence
    // index 1. The ranges and their order must match what the controller asks for.
    const int draw = NextDraws({{1, 4}, {1, 10}})[1];
    // `draw % 9 + 1` stays within 1 to 9 and never equals the draw: 4 gives 5, 8 gives 9 and 9
    // wraps round to 1.
    thug().RandmNoOfAtckHands = equal ? draw : draw % 9 + 1;
    thug().OnTriggerEnter(Limb("Fist"));
    EXPECT_EQ(prefs().GetInt("CanAttack"), equal ? 0 : 1) << "draw " << draw << (equal ? " equal" : " differs");
    EXPECT_FALSE(thug().TempBoolForResponce);
  }
}

TEST_F(Melee, APunchFlinchesAndCostsTheHerosStaminaAndFlashesAtTheRightHand) {
  // The flash is spawned by prefab name, so the prefab has to exist before the punch lands.
  w.WritePrefab("HitEffect1Flash", Obj("HitEffect1Flash"));
  LoadOne({0, 0, 3}, {}, false,
          json::array({Obj("RightHandEffect", {1, 1.4, 3}), Obj("LeftHandEffect", {-1, 1.4, 3})}));
  Land("Fist", "Punch1");
  EXPECT_FLOAT_EQ(thug().HealthOfTheEnemy, 90.f);
  EXPECT_EQ(thug().ThePlayerISAttacked, 1);
  // Twenty frames give the animator time to leave the guard state and arrive in the flinch.
  w.Frames(20);
  EXPECT_EQ(StateOf("Thug").rfind("HitResponce", 0), 0u) << StateOf("Thug");
  const eng::GameObject* flash = w.world().Find("HitEffect1Flash");
  ASSERT_NE(flash, nullptr);
  // The two effect points differ only in the sign of x, so this exact comparison also tells the
  // right hand from the left.
  EXPECT_EQ(flash->transform().position(), glm::vec3(1, 1.4, 3));
  Land("Fist", "Grounded");
  EXPECT_FLOAT_EQ(thug().HealthOfTheEnemy, 90.f) << "a hand that is not punching does nothing";
}

// Punch sounds at most every 0.35 s, a kick's sound with the knock-down's, the death's own.
TEST_F(Melee, HitsPlayTheirSoundsMutedInBetweenAndDeathItsOwn) {
  eng::InstallAudio(w.engine());
  prefs().SetInt("SoundBool", 1);
  // Health 35 outlasts the punches but not the closing kick, which puts the fall and the death at
  // the end of the same log.
  LoadOne({0, 0, 3}, {{"HealthOfTheEnemy", 35}}, false,
          json::array({skytest::SoundObject({{"EnemyDie", "EnemyDie"}, {"fallDown", "fallDown"}})}));
  Land("Fist", "Punch1");
  Land("Fist", "Punch2");  // muted
  // 0.4 s is just over the 0.35 s mute, so the third punch is heard again while the second, landed
  // at once after the first, is not.
  w.Seconds(0.4);
  Land("Fist", "Punch3");
  w.Seconds(0.9);
  Land("Boot", "Kick1");
  w.Frames(1);
  std::vector<std::string> played;
  // Clip names are cut to eight characters so that variants of one sound compare equal; "fallDown"
  // and "EnemyDie" are exactly eight long and stay whole.
  for (const auto& r : w.engine().GetSystem<eng::AudioSystem>()->playLog()) played.push_back(r.clip.substr(0, 8));
  EXPECT_EQ(played, (std::vector<std::string>{"NewPunch", "NewPunch", "NewKickS", "fallDown", "EnemyDie"}));
}

// Within 8 units every frame of the hero's "SuperPower" costs 50 x stamina; farther, nothing.
TEST_F(Melee, TheSuperPowerBlastsEveryFrameWithinEight) {
  // The two enemies stand at 6 and 8.1, on either side of the limit of 8. The huge health keeps
  // the near one alive through several blasts, so that the loss per frame can be counted.
  Load(json::array({Enemy("Near", {0, 0, 6}, "EnemyController", EnemyFields({{"HealthOfTheEnemy", 100000}})),
                    Enemy("Far", {0, 0, 8.1}, "EnemyController", EnemyFields({{"HealthOfTheEnemy", 100000}}))}));
  HeroIn("SuperPower");  // one frame in the state: one blast
  EXPECT_FLOAT_EQ(C<EnemyController>("Near").HealthOfTheEnemy, 100000.f - 500.f);
  w.Frames(3);
  // One blast came with entering the state and three with these frames: 4 x 500 = 2000, where 500
  // is 50 times a stamina of 10.
  EXPECT_FLOAT_EQ(C<EnemyController>("Near").HealthOfTheEnemy, 100000.f - 4 * 500.f);
  EXPECT_FLOAT_EQ(C<EnemyController>("Far").HealthOfTheEnemy, 100000.f);
  EXPECT_FALSE(C<EnemyController>("Near").PlayerWithInRange);
  EXPECT_FALSE(C<eng::Rigidbody>("Near").isKinematic) << "released and pushed";
  EXPECT_TRUE(C<eng::Rigidbody>("Far").isKinematic);
  EXPECT_EQ(Showing("Near").rfind("FallDown", 0), 0u) << Showing("Near");
}

// A kick knocks the enemy down and pushes it; it gets up at 2 s and may chase again at 2.5 s.
TEST_F(Melee, AKickKnocksDownPushesAndTheEnemyGetsUpAtTwoAndChasesAtTwoAndAHalf) {
  LoadOne({0, 0, 0.9}, {{"HealthOfTheEnemy", 100}}, false, json::array({Ground()}));
  Land("Boot", "Kick1");
  EXPECT_FALSE(thug().FallAndGetUpBool);
  EXPECT_FALSE(C<eng::Rigidbody>("Thug").isKinematic);
  w.Seconds(0.4);
  EXPECT_EQ(StateOf("Thug").rfind("FallDown", 0), 0u) << StateOf("Thug");
  // The kick landed at z = 0.9, so passing 1.5 means a slide of more than 0.6 in 0.4 s.
  EXPECT_GT(thug().transform().position().z, 1.5f) << "pushed along the hero's forward";
  w.Seconds(0.2);
  EXPECT_TRUE(C<eng::Rigidbody>("Thug").isKinematic) << "frozen again after 0.5 s";
  EXPECT_GT(thug().transform().up().y, 0.99f) << "slides, does not topple: the clip does the falling";
  // The waits so far add up to 1.9 s, just before the enemy gets up. The next two reach 2.05 s and
  // 2.55 s, just past the two moments being tested.
  w.Seconds(1.3);
  EXPECT_EQ(thug().NormalFall, 0);
  w.Seconds(0.15);
  EXPECT_EQ(thug().NormalFall, 1) << "up at 2 s";
  EXPECT_FALSE(thug().FallAndGetUpBool);
  w.Seconds(0.5);
  EXPECT_TRUE(thug().FallAndGetUpBool) << "chase steps again at 2.5 s";
}

// Killed during its own window: counted once, "CanAttack" 0 at once; 2 s later the behaviour and the
// agent are gone and the body stays.
TEST_F(Melee, DeathDuringAWindowClearsCanAttackCountsOnceAndLeavesABody) {
  LoadOne({0, 0, 0.8}, {{"PlayerWithInRange", true}, {"HealthOfTheEnemy", 10}}, true, json::array({Ground()}));
  // An assertion and not an expectation: without an open window the rest of the test would prove
  // nothing about clearing it.
  ASSERT_EQ(prefs().GetInt("CanAttack"), 1);
  w.Seconds(0.3);
  Land("Fist", "Punch1");
  w.Frames(1);
  EXPECT_EQ(prefs().GetInt("CanAttack"), 0) << "the hero can attack again at once";
  EXPECT_EQ(EnemyController::NoOfEnemiesDead, 1);
  // The count is read again a second after the kill, because a death handled anew in later frames
  // would raise it further.
  w.Seconds(1.0);
  EXPECT_EQ(EnemyController::NoOfEnemiesDead, 1) << "counted once";
  EXPECT_EQ(StateOf("Thug"), "Dead") << "a dead enemy throws no more punches";
  EXPECT_TRUE(C<eng::NavMeshAgent>("Thug").isStopped);
  // About 1.9 s have now passed since the hit, and the next wait carries the test beyond 2 s.
  w.Seconds(0.9);
  ASSERT_NE(Get("Thug").GetComponent<EnemyController>(), nullptr) << "not before 2 s";
  w.Seconds(0.2);
  eng::GameObject& body = Get("Thug");
  EXPECT_EQ(body.GetComponent<EnemyController>(), nullptr);
  EXPECT_EQ(body.GetComponent<eng::NavMeshAgent>(), nullptr);
  ASSERT_NE(body.GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_TRUE(body.GetComponent<eng::Rigidbody>()->isKinematic);
  // Trigger volumes may stay on since they do not block movement; a solid collider has to be
  // disabled.
  for (auto* collider : body.GetComponents<eng::Collider>())
    EXPECT_TRUE(collider->isTrigger || !collider->enabled()) << "a corpse does not wall the hero in";
  EXPECT_EQ(StateOf("Thug"), "Dead");
}

TEST_F(Melee, AHeroCarryingAPropWithinFourThrowsItAtOnce) {
  struct Case {
    float z;
    int lifted;
    int throws;
  };
  // The first two cases bracket the distance of 4 with a prop in hand; the third is well within
  // reach but carries nothing.
  for (const Case c : {Case{3.9f, 1, 1}, Case{4.1f, 1, 0}, Case{2.f, 0, 0}}) {
    LoadOne({0, 0, c.z});
    // Written after the load, so that the enemy's own set-up cannot overwrite it before the frame
    // that reads it.
    prefs().SetInt("LiftedTheObject", c.lifted);
    w.Frames(1);
    EXPECT_EQ(C<enemytest::ThrowRecorder>("Player").throws, c.throws) << c.z << " lifted " << c.lifted;
  }
}

// The hero's activation volume wakes its list in order: enemies chase, other entries only wake.
TEST_F(Melee, AnActivationVolumeWakesItsEnemiesOnce) {
  // Both list entries start inactive, and the crate has no enemy component, so waking the list
  // must cope with entries that have nothing to chase with.
  Load(json::array(
      {Enemy("Thug", {0, 0, 5}, "EnemyController", EnemyFields(), false, {{"active", false}}),
       Obj("Crate", {2, 0, 5}, json::array(), {{"active", false}}),
       Obj("Volume", {0, 0, 2},
           {Comp("BoxCollider", {{"isTrigger", true}}), Comp("MakeEnemyActive", {{"EnemyObjs", {"#Thug", "#Crate"}}})},
           {{"tag", "ActiveEnemy"}})}));
  C<PlayerController>("Player").OnTriggerEnter(*Get("Volume").GetComponent<eng::BoxCollider>());
  // `FindAny` also reaches inactive objects, so an entry that was not woken fails the check
  // instead of giving a null pointer.
  EXPECT_TRUE(w.world().FindAny("Crate")->activeSelf());
  ASSERT_TRUE(w.world().FindAny("Thug")->activeSelf());
  w.Frames(1);
  EXPECT_TRUE(thug().PlayerWithInRange);
  EXPECT_TRUE(thug().TempForStorePlayerInRange);
  // With its collider off the volume cannot be entered a second time, which is what keeps the
  // waking to once.
  EXPECT_FALSE(Get("Volume").GetComponent<eng::BoxCollider>()->enabled());
}

}  // namespace
