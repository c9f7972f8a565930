// Every controller the game loads by name reads cleanly and has the states, parameters and layers the
// game's behaviours ask for; the parameters drive the states the way those behaviours expect.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/app/Platform.h"
#include "engine/scene/Resources.h"
#include "support/TestWorld.h"
#include "support/ReadText.h"

namespace {

using Type = eng::AnimatorController::ParameterType;

// One row of demands, applied in full to each controller it lists. A controller may have more than
// is asked for: minLayers is a lower bound, and states not named here are not checked.
struct Needs {
  std::vector<std::string> controllers;
  std::vector<std::pair<std::string, Type>> parameters;
  std::vector<std::pair<int, std::vector<std::string>>> states;  // layer index, state names
  int minLayers = 1;
};

// Both ends are included: ("Punch", 1, 5) gives Punch1 to Punch5, and a from above to gives an
// empty list. The suffix follows the number, as in Player1Animator.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to, const std::string& suffix = "") {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
  return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<Needs> NeedsTable() {
  // Eighteen names, a plain and a weapon controller for each of the nine players, all held to the
  // same row.
  const auto heroes = Join({Numbered("Player", 1, 9, "Animator"), Numbered("Player", 1, 9, "AnimatorWeapon")});
  return {
      {heroes,
       {{"DeadValue", Type::Int},
        {"LiftValue", Type::Int},
        {"TestForLift", Type::Int},
        {"Forward", Type::Float},
        {"Turn", Type::Float},
        {"Jump", Type::Float},
        {"Crouch", Type::Bool},
        {"OnGround", Type::Bool}},
       {{0, Join({{"Grounded", "SuperPower"},
                  Numbered("Punch", 1, 5),
                  Numbered("Kick", 1, 3),
                  Numbered("HitResponce", 1, 3)})}},
       2},
      {{"EnemyAnimator"},
       {{"RunValue", Type::Int}, {"DeadValue", Type::Int}},
       {{0, Join({Numbered("Punch", 1, 5), Numbered("Kick", 1, 3), Numbered("HitResponce", 1, 3),
                  Numbered("FallDown", 1, 3)})}},
       1},
      {{"StoryFadeAnimator"}, {{"BlackImgFadeValue", Type::Int}}, {}, 1},
      {{"CharacterModelAnimator"}, {{"WeaponValue", Type::Int}}, {}, 1},
  };
}

}  // namespace

TEST(AnimControllerAssets, EveryControllerHasTheNamesTheGameUses) {
  eng::Resources resources(SKY_DEFAULT_ASSETS, "classic");
  for (const Needs& n : NeedsTable()) {
    for (const std::string& name : n.controllers) {
      SCOPED_TRACE(name);
      std::shared_ptr<const eng::AnimatorController> c;
      // The pointer is declared outside the macro so that the loaded controller can be used after
      // it. A failed load ends the whole test, so controllers later in the table are then not
      // looked at.
      ASSERT_NO_THROW(c = eng::AnimatorControllerLoader::Load(resources, name));
      EXPECT_GE(static_cast<int>(c->layers().size()), n.minLayers);
      for (const auto& [param, type] : n.parameters) {
        const int i = c->FindParameter(param);
        // The index is used for the lookup on the next line, and a negative one cast to size_t
        // would read far out of range, so a missing parameter has to stop the test here.
        ASSERT_GE(i, 0) << param;
        EXPECT_EQ(c->parameters()[static_cast<size_t>(i)].type, type) << param;
      }
      for (const auto& [layer, states] : n.states)
        for (const std::string& s : states) EXPECT_GE(c->FindState(layer, s), 0) << s;
    }
  }
}

namespace {

std::string ReadAsset(const std::string& relative) {
  return skytest::ReadText(std::string(SKY_DEFAULT_ASSETS) + "/" + relative);
}

// Applies set once, lets the given seconds pass, then compares the current state of that layer. An
// empty set only lets time pass, which shows that a state is left without a further parameter
// change.
struct Step {
  std::function<void(eng::Animator&)> set;
  float seconds;
  int layer;
  const char* expected;
};

// The steps share one animator, so each starts from the states, parameters and layer weights the
// previous ones left. Changing their order or times changes what later steps test.
struct FlowCase {
  const char* label;
  const char* controller;
  std::vector<Step> steps;
};

}  // namespace

TEST(AnimControllerAssets, ParametersDriveTheStatesTheGameExpects) {
  // In the first case DeadValue stays at 2 while the last 1.5 s pass, so Revive must give way to
  // Grounded by itself and the old value must not start another revival. The lifting case ends by
  // setting LiftValue back to 1, which shows that Thrown can lead to a second Lift.
  const FlowCase cases[] = {
      {"hero dies and is revived",
       "Player4Animator",
       {{[](auto& a) { a.SetInteger("DeadValue", 1); }, 0.5f, 0, "Death"},
        {[](auto& a) { a.SetInteger("DeadValue", 2); }, 0.5f, 0, "Revive"},
        {[](auto&) {}, 1.5f, 0, "Grounded"}}},
      {"hero leaves the ground and lands",
       "Player1Animator",
       {{[](auto& a) { a.SetBool("OnGround", false); }, 0.3f, 0, "Airborne"},
        {[](auto& a) { a.SetBool("OnGround", true); }, 0.3f, 0, "Grounded"}}},
      {"hero lifts, carries and throws",
       "Player2AnimatorWeapon",
       {{[](auto& a) { a.SetInteger("LiftValue", 1); }, 0.5f, 2, "Lift"},
        {[](auto& a) {
           // Carrying is checked on layer 1, while Lift, Throw and Thrown are on layer 2. The
           // layer's weight is raised together with its parameter.
           a.SetInteger("TestForLift", 1);
           a.SetLayerWeight(1, 1.f);
         },
         0.5f, 1, "Carry"},
        {[](auto& a) {
           // The throw starts on layer 2 as the carrying layer's weight goes back to 0. After 0.5
           // s Throw must still be current, and 1.5 s later it must have moved on to Thrown with
           // no new parameter.
           a.SetInteger("LiftValue", 2);
           a.SetInteger("TestForLift", 2);
           a.SetLayerWeight(1, 0.f);
         },
         0.5f, 2, "Throw"},
        {[](auto&) {}, 1.5f, 2, "Thrown"},
        {[](auto& a) { a.SetInteger("LiftValue", 1); }, 0.5f, 2, "Lift"}}},
      {"enemy runs, stands and dies",
       "EnemyAnimator",
       {{[](auto& a) { a.SetInteger("RunValue", 1); }, 0.5f, 0, "Run"},
        {[](auto& a) { a.SetInteger("RunValue", 2); }, 0.5f, 0, "Idle"},
        {[](auto& a) { a.SetInteger("DeadValue", 1); }, 0.5f, 0, "Dead"}}},
      {"story black image fades",
       "StoryFadeAnimator",
       {{[](auto& a) { a.SetInteger("BlackImgFadeValue", 1); }, 0.2f, 0, "FadeAway"},
        {[](auto& a) { a.SetInteger("BlackImgFadeValue", 2); }, 0.2f, 0, "FadeToBlack"}}},
      {"set-up model holds a weapon",
       "CharacterModelAnimator",
       {{[](auto& a) { a.SetInteger("WeaponValue", 1); }, 0.5f, 0, "WeaponIdle"},
        {[](auto& a) { a.SetInteger("WeaponValue", 2); }, 0.5f, 0, "Idle"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case gets a fresh world, so no parameter or state carries over from the case before.
    skytest::TestWorld w(eng::RegisterAnimTypes);
    // The test world has an asset folder of its own, so the shipped controller is copied there
    // before setRuntimeController looks it up by name.
    w.assets().Write(std::string("animators/") + c.controller + ".json",
                     ReadAsset(std::string("animators/") + c.controller + ".json"));
    eng::InstallAnim(w.engine());
    auto* animator = w.world().CreateObject("Actor")->AddComponent<eng::Animator>();
    ASSERT_TRUE(animator->setRuntimeController(c.controller));
    // These frames run before the first step, so parameters change on an animator that is already
    // being updated.
    w.Frames(2);
    for (const Step& s : c.steps) {
      s.set(*animator);
      w.Seconds(s.seconds);
      EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(s.layer).name, s.expected);
    }
  }
}

TEST(AnimControllerAssets, StoryFadeReportsItsProgressAsNormalisedTime) {
  skytest::TestWorld w(eng::RegisterAnimTypes);
  w.assets().Write("animators/StoryFadeAnimator.json", ReadAsset("animators/StoryFadeAnimator.json"));
  eng::InstallAnim(w.engine());
  auto* animator = w.world().CreateObject("BlackImage")->AddComponent<eng::Animator>();
  ASSERT_TRUE(animator->setRuntimeController("StoryFadeAnimator"));
  animator->SetInteger("BlackImgFadeValue", 2);
  w.Seconds(0.5f);
  // Half a second gives about 0.5, so the whole fade lasts about one second. The tolerance leaves
  // room for the frames spent before the state begins.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.05f);
  w.Seconds(1.f);
  // By now 1.5 s have passed, and the value must rest at exactly 1 instead of growing to 1.5, so
  // code waiting for the end of the fade can compare against 1.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
}
