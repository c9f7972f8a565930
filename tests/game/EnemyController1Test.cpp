// The second enemy kind: shared store keys between enemies, the retreat to its markers, the kick
// that fells it only while the hero is strong, the strike-back draw, the death that removes at once.

#include "EnemyTestSupport.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyController1.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "hero/PlayerController.h"

using enemytest::Comp;
using enemytest::Enemy;
using enemytest::EnemyFields;
using enemytest::Obj;
using nlohmann::json;

namespace {

// Fixture that builds enemies of the second kind around the shared hero. The store keys belong to
// no single enemy, which is why several tests read them right after acting on one.
class Older : public enemytest::EnemyScene {
 protected:
  // The hero and marker references are written after the caller's fields, so `fields` can tune
  // numbers and flags but cannot redirect these four. `agent` is passed on for the tests that need
  // a NavMeshAgent.
  json Kind1(const std::string& name, json position, json fields = json::object(), bool agent = false) {
    json f = EnemyFields(fields);
    f["Player"] = "#Player";
    f["PlayerAnimator"] = "#Player";
    f["ToMovePos1"] = "#Move1";
    f["ToMovePos2"] = "#Move2";
    return Enemy(name, position, "EnemyController1", f, agent);
  }
  void LoadWith(const json& enemies) {
    // The two markers lie to either side, at x = 10 and x = -10. The ground box is 1 high and
    // centred at -0.5, so its top is at y = 0.
    json objects = {Obj("Move1", {10, 0, 10}), Obj("Move2", {-10, 0, 10}),
                    Obj("Ground", {0, -0.5, 0}, {Comp("BoxCollider", {{"size", {40, 1, 40}}})}, {{"layer", "Ground"}})};
    for (const auto& e : enemies) objects.push_back(e);
    Load(objects);
  }
  EnemyController1& e(const std::string& name = "Thug") { return C<EnemyController1>(name); }
};

TEST_F(Older, AHitOnOneSetsTheSharedKeyAndWhicheverTicksFirstPausesAndClearsIt) {
  LoadWith(json::array({Kind1("A", {2, 0, 3}, {{"PlayerWithInRange", true}}),
                        Kind1("B", {-2, 0, 3}, {{"PlayerWithInRange", true}})}));
  HeroIn("Punch1");
  // B alone is hit, but the key it sets is shared, so A may be the one that reacts to it.
  e("B").OnTriggerEnter(Limb("Fists"));
  EXPECT_EQ(prefs().GetInt("ThePlayerISAttacked"), 1);
  EXPECT_EQ(prefs().GetInt("EnemyAttacked"), 1);
  w.Frames(1);
  EXPECT_EQ(prefs().GetInt("ThePlayerISAttacked"), 0) << "consumed";
  // Both started with the flag true. The check accepts either enemy as the one that pauses, so it
  // does not depend on the order in which they tick.
  EXPECT_NE(e("A").PlayerWithInRange, e("B").PlayerWithInRange) << "exactly one of the two pauses";
  EXPECT_FLOAT_EQ(e("B").HealthOfTheEnemy, 90.f) << "the health is the hit one's";
  EXPECT_FLOAT_EQ(e("A").HealthOfTheEnemy, 100.f);
}

TEST_F(Older, OnlyThePluralHeroLimbTagsCount) {
  LoadWith(json::array({Kind1("Thug", {0, 0, 3})}));
  HeroIn("Punch1");
  e().OnTriggerEnter(Limb("Fist"));
  EXPECT_FLOAT_EQ(e().HealthOfTheEnemy, 100.f) << "the singular tag is the other kind's";
  e().OnTriggerEnter(Limb("Fists"));
  EXPECT_FLOAT_EQ(e().HealthOfTheEnemy, 90.f);
}

// A guard whose idle draw comes out above `RandomNumForAthOrRun` runs for the far marker, then stops
// after 4 s.
TEST_F(Older, ARetreatHeadsForAMarkerAndEndsAfterFourSeconds) {
  // A threshold of 0 puts the idle draw above it, which means running away. The idle delay of 0.5
  // s has passed by the first check at 0.6 s.
  LoadWith(json::array({Kind1("Thug", {0, 0, 0.8}, {{"RandomNumForAthOrRun", 0}, {"TimeForEnemyAttckWhenIdle1", 0.5}},
                              true)}));
  w.Seconds(0.6);
  EXPECT_EQ(prefs().GetInt("RunningAwayFromPlayer"), 1);
  EXPECT_EQ(prefs().GetInt("CanAttack"), 0) << "ran instead of attacking";
  EXPECT_LT(glm::distance(C<eng::NavMeshAgent>("Thug").destination(), glm::vec3(10, 0, 10)), 0.3f)
      << "Move1 is farther than 5";
  w.Seconds(1.5);
  EXPECT_GT(glm::distance(e().transform().position(), glm::vec3(0, 0, 0)), 2.f) << "away from the hero";
  // The waits add up to 4.6 s. The retreat began at about 0.5 s, so its 4 s are over by then.
  w.Seconds(2.5);
  EXPECT_EQ(prefs().GetInt("RunningAwayFromPlayer"), 0) << "stopped 4 s later";
  EXPECT_TRUE(C<eng::NavMeshAgent>("Thug").isStopped);
}

TEST_F(Older, AKickFellsItOnlyWhileTheHeroHasFiftyHealthOrMore) {
  struct Case {
    float heroHealth;
    bool falls;
  };
  // The two rows sit on either side of the limit: 50 still counts as strong, 49 does not.
  for (const Case c : {Case{50.f, true}, Case{49.f, false}}) {
    LoadWith(json::array({Kind1("Thug", {0, 0, 3}, {{"RandmNoOfAtckLegs", 0}})}));
    C<PlayerController>("Player").HealthOfThePlayer = c.heroHealth;
    HeroIn("Kick1");
    e().OnTriggerEnter(Limb("Boots"));
    // rfind with position 0 returns 0 exactly when the name starts with the given text, so any
    // numbered variant of the state is accepted.
    EXPECT_EQ(StateOf("Thug").rfind(c.falls ? "FallDown" : "HitResponce", 0), 0u) << c.heroHealth << StateOf("Thug");
    EXPECT_EQ(C<eng::Rigidbody>("Thug").isKinematic, false) << "every kick pushes";
    // NormalFall is read after 2.1 s because the fall has to play out first. After the weak kick
    // it must still be 0.
    w.Seconds(2.1);
    EXPECT_EQ(prefs().GetInt("NormalFall"), c.falls ? 1 : 0) << c.heroHealth;
  }
}

// Attack below the threshold, run away above it, and nothing on a draw equal to it.
TEST_F(Older, TheStrikeBackDrawAttacksBelowRunsAboveAndDoesNothingOnTheThreshold) {
  for (const int offset : {1, -1, 0}) {
    LoadWith(json::array({Kind1("Thug", {0, 0, 3}, {{"MaxHitsTaken", 0}})}));
    HeroIn("Punch1");
    // Looks ahead at the random numbers the hit is going to draw. The ranges must be listed in the
    // order the enemy uses them, and the second one, 1 to 10, is the strike-back draw.
    const int draw = NextDraws({{1, 4}, {1, 10}})[1];
    // The threshold is set around the known draw. If the draw is 6, a threshold of 7 makes it
    // attack, 5 makes it run, and 6 leads to neither.
    e().RandmNoOfAtckHands = draw + offset;
    e().OnTriggerEnter(Limb("Fists"));
    EXPECT_EQ(prefs().GetInt("CanAttack"), offset > 0 ? 1 : 0) << "offset " << offset;
    EXPECT_EQ(prefs().GetInt("RunningAwayFromPlayer"), offset < 0 ? 1 : 0) << "offset " << offset;
  }
}

TEST_F(Older, DeathRemovesBehaviourBodyAndAgentAtOnceAndCountsNothing) {
  // The counter is static and outlives a test, so it is reset to make the zero at the end
  // meaningful.
  EnemyController::NoOfEnemiesDead = 0;
  // A punch costs 10 health, as the earlier tests show, so 5 is not enough to survive one.
  LoadWith(json::array({Kind1("Thug", {0, 0, 3}, {{"HealthOfTheEnemy", 5}}, true)}));
  HeroIn("Punch1");
  e().OnTriggerEnter(Limb("Fists"));
  w.Frames(1);
  // The game object itself remains, and so does its Animator, which has to play the death that
  // DeadValue selects. What disappears is the behaviour, the body and the agent.
  eng::GameObject& body = Get("Thug");
  EXPECT_EQ(body.GetComponent<EnemyController1>(), nullptr);
  EXPECT_EQ(body.GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_EQ(body.GetComponent<eng::NavMeshAgent>(), nullptr);
  EXPECT_EQ(C<eng::Animator>("Thug").GetInteger("DeadValue"), 1);
  EXPECT_EQ(EnemyController::NoOfEnemiesDead, 0);
}

}  // namespace
