// Animator state machine: conditions, exit time, any-state, triggers, cross-fades, unknown states,
// normalised time, layers, controller swaps, time scale and root motion, on a small fixture scene.

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include "engine/anim/AnimationSystem.h"
#include "AnimTestSupport.h"
#include "support/LogCapture.h"

using animtest::Fixture;
using nlohmann::json;

namespace {

constexpr float kFrame = 1.f / 60.f;

// One row drives two checks: the first after the before step, the second after the after step. An
// empty after step verifies that the state stays where it was.
struct ConditionCase {
  const char* label;
  std::function<void(eng::Animator&)> before;  // run in the default state
  std::function<void(eng::Animator&)> after;   // run once the first check passed
  const char* expectFirst;
  const char* expectAfter;
};

}  // namespace

TEST(AnimatorTransitions, ConditionsOfEveryModeMoveBetweenStates) {
  // The strict row sets Forward to exactly 1.5, and 1.5 > 1.5 is false, so Grounded stays. In the
  // last row SetFloat on a bool changes nothing, so Crouch stays false.
  const ConditionCase cases[] = {
      {"bool if / ifNot", [](auto& a) { a.SetBool("Crouch", true); }, [](auto& a) { a.SetBool("Crouch", false); },
       "Crouching", "Grounded"},
      {"float greater / less", [](auto& a) { a.SetFloat("Forward", 2.f); }, [](auto& a) { a.SetFloat("Forward", 1.f); },
       "Sprint", "Grounded"},
      {"greater is strict", [](auto& a) { a.SetFloat("Forward", 1.5f); }, [](auto&) {}, "Grounded", "Grounded"},
      {"int equals / notEqual", [](auto& a) { a.SetInteger("DeadValue", 1); },
       [](auto& a) { a.SetInteger("DeadValue", 2); }, "Dead", "Grounded"},
      {"int equals only matches its value", [](auto& a) { a.SetInteger("DeadValue", 2); }, [](auto&) {}, "Grounded",
       "Grounded"},
      {"bool of the wrong kind is ignored", [](auto& a) { a.SetFloat("Crouch", 1.f); }, [](auto&) {}, "Grounded",
       "Grounded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture f;
    ASSERT_TRUE(f.loaded);
    // Lets the fighter settle in Grounded, so a state seen later comes from the parameter and not
    // from start-up.
    f.w.Frames(2);
    c.before(*f.animator);
    f.w.Frames(2);
    EXPECT_EQ(f.Current(), c.expectFirst);
    c.after(*f.animator);
    f.w.Frames(2);
    EXPECT_EQ(f.Current(), c.expectAfter);
  }
}

TEST(AnimatorTransitions, ExitTimeWaitsForTheEndOfANonLoopingClip) {
  Fixture f;
  f.animator->Play("Punch");
  // Punch lasts 0.5 s, so 0.4 s is 0.8 of it. The next 0.15 s brings the total to 0.55 s, past the
  // exit time of 1.0, and the transition fires without any condition.
  f.w.Seconds(0.4f);
  EXPECT_EQ(f.Current(), "Punch");
  EXPECT_NEAR(f.Normalized(), 0.8f, 0.05f);
  f.w.Seconds(0.15f);
  EXPECT_EQ(f.Current(), "Grounded");
}

TEST(AnimatorTransitions, LoopingExitTimeFiresWhenTheCycleCrossesIt) {
  Fixture f;
  f.animator->Play("Spin");
  f.w.Seconds(0.7f);
  // Spin lasts 1 s and its exit point was crossed at 0.5 while Crouch was still false. At 1.3 s no
  // new crossing has come; by 1.6 s the one at 1.5 has.
  f.animator->SetBool("Crouch", true);  // past the 0.5 exit point of this cycle
  f.w.Seconds(0.6f);
  EXPECT_EQ(f.Current(), "Spin") << "must wait for the next crossing at 1.5";
  f.w.Seconds(0.3f);
  // Only leaving Spin is checked, because Crouch is still true and Grounded passes straight on to
  // Crouching.
  EXPECT_NE(f.Current(), "Spin");
}

TEST(AnimatorTransitions, AnyStateInterruptsOnceAndDoesNotRestartItsTarget) {
  Fixture f;
  f.animator->Play("Punch");
  f.w.Seconds(0.1f);
  // DeadValue stays 1 for the rest of the test, so the condition holds on every step. If the
  // transition could enter its own target, Dead would keep restarting and its time would stay near
  // 0 instead of reaching 0.5.
  f.animator->SetInteger("DeadValue", 1);
  f.w.Frames(1);
  EXPECT_EQ(f.Current(), "Dead");
  f.w.Seconds(0.5f);
  EXPECT_EQ(f.Current(), "Dead");
  EXPECT_NEAR(f.Normalized(), 0.5f, 0.05f) << "the any-state transition must not fire again while in Dead";
}

TEST(AnimatorTransitions, TriggerIsConsumedByTheTransitionThatUsesIt) {
  Fixture f;
  f.animator->SetTrigger("Hit");
  f.w.Frames(2);
  // The transition to Hurt fades over 0.1 s, so after two frames Hurt may still be the next state
  // and not the current one.
  EXPECT_TRUE(f.animator->IsInTransition(0) || f.Current() == "Hurt");
  f.w.Seconds(0.6f);
  EXPECT_EQ(f.Current(), "Grounded") << "a consumed trigger must not send it back to Hurt";
  // Waits again in Grounded, the state that reads the trigger, so a leftover trigger would have
  // time to fire.
  f.w.Seconds(0.5f);
  EXPECT_EQ(f.Current(), "Grounded");
}

TEST(AnimatorTransitions, TriggerWaitsUntilAStateCanUseItAndResetClearsIt) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "kept");
    Fixture f;
    f.animator->Play("Punch");
    f.animator->SetTrigger("Hit");  // Punch has no transition that reads it
    f.w.Seconds(0.2f);
    EXPECT_EQ(f.Current(), "Punch");
    if (reset) f.animator->ResetTrigger("Hit");
    // Brings the total to 0.65 s. Punch ended at 0.5 s, so Grounded has had about 0.15 s to use a
    // trigger that is still set.
    f.w.Seconds(0.45f);
    // Hurt counts as target or as current state, since the 0.1 s fade into it may or may not be
    // over.
    const bool hurt = f.Current() == "Hurt" || f.animator->GetNextAnimatorStateInfo(0).IsName("Hurt");
    EXPECT_EQ(hurt, !reset);
  }
}

TEST(AnimatorCrossFade, SourceStaysCurrentUntilTheFadeEnds) {
  Fixture f;
  f.w.Frames(3);
  f.animator->CrossFade("Punch", 0.25f);
  // True before any frame has run: the request itself starts the fade.
  EXPECT_TRUE(f.animator->IsInTransition(0));
  f.w.Seconds(0.1f);
  EXPECT_TRUE(f.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
  EXPECT_TRUE(f.animator->GetNextAnimatorStateInfo(0).IsName("Punch"));
  // A state also answers to its name with the layer in front.
  EXPECT_TRUE(f.animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Grounded"));
  EXPECT_FALSE(f.animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Punch"));
  f.w.Seconds(0.2f);
  EXPECT_FALSE(f.animator->IsInTransition(0));
  EXPECT_EQ(f.Current(), "Punch");
  // 0.1 s and 0.2 s have passed since the request, and 0.3 s of a 0.5 s clip is 0.6. Had the
  // target started only when the fade ended, it would be near 0.1.
  EXPECT_NEAR(f.Normalized(), 0.3f / 0.5f, 0.06f) << "the target plays from the start of the fade";
  EXPECT_FALSE(f.animator->GetNextAnimatorStateInfo(0).valid());
}

TEST(AnimatorCrossFade, RepeatedRequestForTheSameTargetDoesNotRestartIt) {
  Fixture f;
  f.animator->CrossFade("Punch", 0.25f);
  f.w.Seconds(0.15f);
  // The first fade ends at 0.25 s. A restart at 0.15 s would push the end to 0.40 s, and Grounded
  // would still be current when checked at 0.30 s.
  f.animator->CrossFade("Punch", 0.25f);
  f.w.Seconds(0.15f);
  EXPECT_EQ(f.Current(), "Punch") << "the first fade completes on time";
}

TEST(AnimatorCrossFade, NewFadeDuringAFadeStartsFromTheTargetReached) {
  Fixture f;
  f.animator->CrossFade("Punch", 0.25f);
  f.w.Seconds(0.1f);
  f.animator->CrossFade("Hurt", 0.25f);
  // No frame runs between the request and this check: Punch, the old target, becomes the source at
  // once and Grounded is dropped.
  EXPECT_EQ(f.Current(), "Punch");
  EXPECT_TRUE(f.animator->GetNextAnimatorStateInfo(0).IsName("Hurt"));
}

TEST(AnimatorCrossFade, StartsAtTheGivenNormalisedTimeAndZeroDurationSwitchesAtOnce) {
  Fixture f;
  // Checked without running a frame, because DeadValue is 0 and the next step would take the
  // notEqual transition out of Dead.
  f.animator->CrossFade("Dead", 0.f, 0, 0.5f);
  EXPECT_FALSE(f.animator->IsInTransition(0));
  EXPECT_EQ(f.Current(), "Dead");
  EXPECT_NEAR(f.Normalized(), 0.5f, 1e-4f);
}

TEST(AnimatorStates, UnknownStateKeepsTheCurrentOneAndLogsOncePerName) {
  // Created before the fixture, so messages from loading are captured too.
  skytest::LogCapture log;
  Fixture f;
  f.animator->Play("Punch");
  // Three frames are 0.05 s, well inside the 0.5 s punch, so Punch is still playing when it is
  // checked.
  f.w.Frames(3);
  f.animator->CrossFade("Punch0", 0.25f);
  f.animator->CrossFade("Punch0", 0.25f);
  f.animator->Play("Kick0");
  f.w.Frames(1);
  EXPECT_EQ(f.Current(), "Punch");
  EXPECT_FALSE(f.animator->IsInTransition(0));
  // Two requests for the same unknown name give one message, which keeps a request repeated on
  // each frame from flooding the log.
  EXPECT_EQ(log.Count("\"Punch0\""), 1);
  EXPECT_EQ(log.Count("\"Kick0\""), 1);
}

TEST(AnimatorStates, NormalisedTimeRunsPastOneWhenLoopingAndHoldsAtOneOtherwise) {
  struct Case {
    const char* state;
    float seconds;
    float expected;
  };
  // Grounded loops a 1 s clip, so 2.5 s gives 2.5. Wait is 2 s long and does not loop: 1 s gives
  // 0.5, and 3 s stops at 1. No transition leaves Wait, so it holds there.
  for (const Case c : {Case{"Grounded", 2.5f, 2.5f}, Case{"Wait", 3.f, 1.f}, Case{"Wait", 1.f, 0.5f}}) {
    SCOPED_TRACE(c.state);
    Fixture f;
    f.animator->Play(c.state);
    f.w.Seconds(c.seconds);
    EXPECT_EQ(f.Current(), c.state);
    EXPECT_NEAR(f.Normalized(), c.expected, 0.03f);
  }
}

TEST(AnimatorStates, SpeedScalesPlaybackAndQueriesOutsideTheLayersAreEmpty) {
  // At speed 2, half a second plays 1 s of the 2 s Wait state, which is 0.5.
  Fixture f(json{{"controller", "Fighter"}, {"speed", 2.0}});
  f.animator->Play("Wait");
  f.w.Seconds(0.5f);
  EXPECT_NEAR(f.Normalized(), 0.5f, 0.03f);
  // A layer index that is too high or negative gives an empty answer, so callers may ask without
  // checking layerCount first.
  EXPECT_FALSE(f.animator->GetCurrentAnimatorStateInfo(5).valid());
  EXPECT_FALSE(f.animator->IsInTransition(-1));
  EXPECT_EQ(f.animator->GetLayerWeight(9), 0.f);
}

TEST(AnimatorLayers, UpperLayerWeightBlendsItsBonesOverTheBase) {
  struct Case {
    float weight;
    float expectedZRotation;  // the arm bone's local roll, degrees
  };
  // The base layer leaves the arm unrotated here, since Forward is 0 and Idle has no bones. The
  // weight of 3 is clamped to 1, which gives the same 180 degrees as full weight.
  for (const Case c : {Case{0.f, 0.f}, Case{1.f, 180.f}, Case{0.5f, 90.f}, Case{3.f, 180.f}}) {
    SCOPED_TRACE(c.weight);
    Fixture f;
    f.animator->CrossFade("Carry", 0.f, 1);
    f.animator->SetLayerWeight(1, c.weight);
    f.w.Frames(2);
    EXPECT_FLOAT_EQ(f.animator->GetLayerWeight(1), std::min(c.weight, 1.f));
    eng::Transform* arm = f.animator->boundBone("RightUpperArm");
    ASSERT_NE(arm, nullptr);
    // Turns the arm's down direction and measures how far it has moved from straight down. A 90
    // degree roll makes it horizontal, so y is 0 and acos gives 90. The angle has no sign, so a
    // half blend passes whichever way round it goes, and the clamp keeps rounding from pushing
    // acos out of its range.
    const glm::vec3 down = arm->localRotation() * glm::vec3(0, -1, 0);
    const float angle = glm::degrees(std::acos(glm::clamp(-down.y, -1.f, 1.f)));
    EXPECT_NEAR(angle, c.expectedZRotation, 1.f);
  }
}

TEST(AnimatorLayers, DefaultWeightsComeFromTheControllerAndNamesFindLayers) {
  Fixture f;
  EXPECT_EQ(f.animator->layerCount(), 2);
  // The base layer gives no weight in the file and gets 1; the upper layer's 0 is written there.
  EXPECT_EQ(f.animator->GetLayerWeight(0), 1.f);
  EXPECT_EQ(f.animator->GetLayerWeight(1), 0.f);
  EXPECT_EQ(f.animator->GetLayerIndex("Upper"), 1);
  EXPECT_EQ(f.animator->GetLayerIndex("Nope"), -1);
  EXPECT_EQ(f.Current(1), "Empty");
}

TEST(AnimatorController, SwapKeepsValuesOfTheSameNamesAndStartsTheNewDefaults) {
  Fixture f;
  f.animator->SetFloat("Forward", 0.7f);
  f.animator->SetInteger("DeadValue", 3);
  f.animator->SetBool("Crouch", true);
  // Values are carried over by name. Extra has no earlier value, so it takes its default of 7, and
  // Crouch is dropped because Other does not declare it.
  ASSERT_TRUE(f.animator->setRuntimeController("Other"));
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Forward"), 0.7f);
  EXPECT_EQ(f.animator->GetInteger("DeadValue"), 3);
  EXPECT_EQ(f.animator->GetInteger("Extra"), 7);
  EXPECT_FALSE(f.animator->HasParameter("Crouch"));
  EXPECT_EQ(f.Current(), "Stand");
  EXPECT_EQ(f.animator->layerCount(), 1);
  ASSERT_TRUE(f.animator->setRuntimeController("Fighter"));
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Forward"), 0.7f);
  EXPECT_FALSE(f.animator->GetBool("Crouch")) << "a name the middle controller lacked starts from its default";
}

TEST(AnimatorController, UnknownControllerNameLeavesNoneAndKeepsValuesForTheNext) {
  skytest::LogCapture log;
  Fixture f;
  f.animator->SetFloat("Forward", 0.4f);
  // At run time an unknown name returns false and leaves no controller, unlike a scene load, which
  // fails as a whole.
  EXPECT_FALSE(f.animator->setRuntimeController("NoSuchController"));
  EXPECT_EQ(f.animator->runtimeController(), nullptr);
  EXPECT_FALSE(f.animator->GetCurrentAnimatorStateInfo(0).valid());
  f.animator->CrossFade("Punch", 0.2f);  // no crash without a controller
  f.w.Frames(2);
  EXPECT_GE(log.Count("NoSuchController"), 1);
  ASSERT_TRUE(f.animator->setRuntimeController("Fighter"));
  // The value survived the failed swap even though no controller was there to declare it.
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Forward"), 0.4f);
}

TEST(AnimatorController, ControllersAreLoadedOnceByName) {
  Fixture f;
  auto* system = f.w.engine().GetSystem<eng::AnimationSystem>();
  ASSERT_NE(system, nullptr);
  // Compares addresses: asking for the name again must return the object the animator already
  // uses, not a second copy.
  EXPECT_EQ(system->LoadController("Fighter").get(), f.animator->runtimeController());
}

TEST(AnimatorTime, TimeScaleZeroHoldsStatesAndFades) {
  Fixture f;
  f.animator->Play("Wait");
  f.w.Seconds(0.5f);
  f.animator->CrossFade("Punch", 0.25f);
  const float before = f.Normalized();
  f.w.engine().time().setTimeScale(0.f);
  // One second would be enough to finish the 0.25 s fade four times over, so a fade that ignored
  // the time scale would show up here.
  f.w.Seconds(1.f);
  EXPECT_FLOAT_EQ(f.Normalized(), before);
  EXPECT_TRUE(f.animator->IsInTransition(0));
  f.w.engine().time().setTimeScale(1.f);
  // 0.3 s finishes the fade and stops before the 0.5 s punch can end and return to Grounded.
  f.w.Seconds(0.3f);
  EXPECT_EQ(f.Current(), "Punch");
}

TEST(AnimatorTime, DisabledAnimatorDoesNotAdvance) {
  Fixture f(json{{"controller", "Fighter"}, {"enabled", false}});
  ASSERT_TRUE(f.loaded);
  EXPECT_FALSE(f.animator->enabled());
  // Play still selects the state on a disabled animator; only its time stands still. Once enabled,
  // 0.5 s of the 2 s state gives 0.25, so the disabled time is not made up.
  f.animator->Play("Wait");
  f.w.Seconds(0.5f);
  EXPECT_FLOAT_EQ(f.Normalized(), 0.f);
  f.animator->setEnabled(true);
  f.w.Seconds(0.5f);
  EXPECT_NEAR(f.Normalized(), 0.25f, 0.03f);
}

TEST(AnimatorRootMotion, AppliedToTheTransformWhenNoBehaviourTakesIt) {
  struct Case {
    const char* label;
    bool applyRootMotion;
    float forward, turn;
    glm::vec3 expectedPosition;
    float expectedYaw;
  };
  // Grounded moves at 4 times Forward and turns at 90 degrees per second times Turn. One second at
  // Forward 0.5 gives 2 units along +X, and a full turn value takes the yaw from 90 to 180.
  // Forward stays below 1.5, or Sprint would take over with its own speed.
  const Case cases[] = {
      {"forward along the facing", true, 1.f, 0.f, {4, 0, 0}, 90.f},
      {"half forward", true, 0.5f, 0.f, {2, 0, 0}, 90.f},
      {"turning in place", true, 0.f, 1.f, {0, 0, 0}, 180.f},
      {"off: nothing moves", false, 1.f, 1.f, {0, 0, 0}, 90.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture f(json{{"controller", "Fighter"}, {"applyRootMotion", c.applyRootMotion}});
    f.go->transform().setEulerAngles({0, 90, 0});  // facing +X
    f.animator->SetFloat("Forward", c.forward);
    f.animator->SetFloat("Turn", c.turn);
    f.w.Seconds(1.f);
    const glm::vec3 p = f.go->transform().position();
    EXPECT_NEAR(p.x, c.expectedPosition.x, 0.15f);
    EXPECT_NEAR(p.z, c.expectedPosition.z, 0.15f);
    EXPECT_NEAR(f.go->transform().eulerAngles().y, c.expectedYaw, 2.f);
  }
}

TEST(AnimatorRootMotion, DeliveredToOnAnimatorMoveInsteadOfApplied) {
  Fixture f(json{{"controller", "Fighter"}, {"applyRootMotion", true}}, json::array({{{"type", "RootMotionSink"}}}));
  auto* sink = f.go->GetComponent<animtest::RootMotionSink>();
  ASSERT_NE(sink, nullptr);
  f.animator->SetFloat("Forward", 2.f);  // keeps it in Sprint
  // Sprint moves at 8 units per second, so half a second should deliver 4 to the sink while the
  // object stays at the origin.
  f.animator->Play("Sprint");
  f.w.Seconds(0.5f);
  EXPECT_NEAR(sink->moved.z, 4.f, 0.2f);
  EXPECT_GT(sink->calls, 25);
  EXPECT_NEAR(glm::length(f.go->transform().position()), 0.f, 1e-5f) << "the receiver owns the motion";
}

TEST(AnimatorRootMotion, RegistrationFlagsOnlyClassesThatOverrideOnAnimatorMove) {
  // A bare registry is enough: the flag is set at registration, before any object exists.
  eng::TypeRegistry r;
  animtest::Register(r);
  EXPECT_TRUE(r.Of<animtest::RootMotionSink>().hasAnimatorMove);
  EXPECT_TRUE(r.Of<animtest::DerivedRootMotionSink>().hasAnimatorMove) << "an inherited override counts";
  EXPECT_TRUE(r.Of<animtest::RootMotionWatcher>().hasAnimatorMove);
  EXPECT_FALSE(r.Of<animtest::NoRootMotionHook>().hasAnimatorMove);
  EXPECT_FALSE(r.Of<eng::Animator>().hasAnimatorMove);
}

TEST(AnimatorRootMotion, OverridesHearTheMotionAndUnclaimedMotionIsApplied) {
  struct Case {
    const char* label;
    const char* receiver;  // component type on the fighter, or nullptr
    bool receiverEnabled;
    bool applyRootMotion;
    float expectedZ;  // where the transform ends after 0.5 s of sprinting at 8 m/s
    bool claimed;     // a sink took the motion
  };
  // A sink claims the motion only if it is enabled and root motion is on; in the other rows the
  // animator moves the object itself or nothing moves. 30 frames of 1/60 s at 8 m/s give the 4
  // that is expected.
  const Case cases[] = {
      {"sink claims it", "RootMotionSink", true, true, 0.f, true},
      {"inherited sink claims it", "DerivedRootMotionSink", true, true, 0.f, true},
      {"watcher leaves it to the animator", "RootMotionWatcher", true, true, 4.f, false},
      {"disabled sink is not called", "RootMotionSink", false, true, 4.f, false},
      {"no hook: applied", "NoRootMotionHook", true, true, 4.f, false},
      {"root motion off: nothing moves", "RootMotionWatcher", true, false, 0.f, false},
      {"nothing else on the object", nullptr, true, true, 4.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    json extra = json::array();
    // "enabled" goes beside "type" here, not inside "fields" as in the animator's own settings.
    if (c.receiver) extra.push_back({{"type", c.receiver}, {"enabled", c.receiverEnabled}});
    Fixture f(json{{"controller", "Fighter"}, {"applyRootMotion", c.applyRootMotion}}, extra);
    ASSERT_TRUE(f.loaded);
    f.animator->SetFloat("Forward", 2.f);
    f.animator->Play("Sprint");
    const int frames = 30;
    f.w.Frames(frames, 1.f / 60.f);
    EXPECT_NEAR(f.go->transform().position().z, c.expectedZ, 0.2f);
    if (auto* sink = f.go->GetComponent<animtest::RootMotionSink>()) {
      // An enabled sink is called exactly once per frame, a disabled one not at all.
      EXPECT_EQ(sink->calls, c.receiverEnabled ? frames : 0);
      EXPECT_NEAR(sink->moved.z, c.claimed ? 4.f : 0.f, 0.2f) << "the sink saw this step's world motion";
    }
    if (auto* watcher = f.go->GetComponent<animtest::RootMotionWatcher>()) {
      // Holds for the row with root motion off as well: the callback still runs on each frame, and
      // only the movement is missing.
      EXPECT_EQ(watcher->calls, frames);
    }
  }
}

TEST(AnimatorScene, UnknownControllerNameFailsTheSceneLoad) {
  // Sets up its own world without writing any controller file, so the name in the scene cannot be
  // resolved.
  skytest::TestWorld w(animtest::Register);
  eng::InstallAnim(w.engine());
  w.WriteScene("Main", json::array({animtest::FighterObject({{"controller", "Missing"}})}));
  EXPECT_FALSE(w.Load("Main"));
}
