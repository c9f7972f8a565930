/*
 * Starts tweens on an object in a small test world, steps time and reads back its scale, position
 * or alpha. The curve and argument tests need no world and call the conversion functions directly.
 * The others share a fixture that installs the tween system first, because starting a tween
 * without it throws. A From tween sets its first value inside the call, so those tests look once
 * before time moves and again after the tween should have ended.
 */
#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using eng::Ease;
using eng::EaseType;
using eng::Tween;
using eng::TweenArgs;

// One point on a curve: the curve's name, the input t and the value expected there.
struct EaseCase {
  const char* name;
  float t;
  float expected;
};

// Reference values worked out from each curve's formula.
const EaseCase kEaseCases[] = {
    {"linear", 0.f, 0.f},
    {"linear", 0.5f, 0.5f},
    {"linear", 1.f, 1.f},
    {"easeInQuart", 0.f, 0.f},
    {"easeInQuart", 0.5f, 0.0625f},
    {"easeInQuart", 1.f, 1.f},
    {"easeInCubic", 0.f, 0.f},
    {"easeInCubic", 0.5f, 0.125f},
    {"easeInCubic", 1.f, 1.f},
    {"easeInBounce", 0.f, 0.f},
    {"easeInBounce", 0.5f, 0.234375f},
    {"easeInBounce", 1.f, 1.f},
    {"easeOutElastic", 0.f, 0.f},
    {"easeOutElastic", 0.5f, 1.015625f},
    {"easeOutElastic", 1.f, 1.f},
    {"spring", 0.f, 0.f},
    {"spring", 0.5f, 1.0510158f},
    {"spring", 1.f, 1.f},
    {"easeOutExpo", 0.f, 0.f},
    {"easeOutExpo", 0.5f, 0.96875f},
    {"easeOutExpo", 1.f, 1.f},
    {"easeInOutQuad", 0.25f, 0.125f},
    {"easeOutCubic", 0.5f, 0.875f},
    {"easeInSine", 0.5f, 0.29289322f},
};

// Some worked points: easeInQuart at 0.5 is 0.5^4 = 0.0625, and easeOutExpo at 0.5 is 1 - 2^-5 =
// 0.96875. At 1 the latter must give 1 itself, as 1 - 2^-10 would miss by more than the tolerance.
// The spring and elastic rows pass 1 on the way, so results must not be clamped.
TEST(TweenEase, CurvesMatchTheirFormulas) {
  for (const auto& c : kEaseCases) {
    const auto type = Ease::FromName(c.name);
    // Stops the test before an empty result is dereferenced below.
    ASSERT_TRUE(type) << c.name;
    EXPECT_NEAR(Ease::Evaluate(*type, c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
  }
}

TEST(TweenEase, NamesRoundTripAndUnknownNamesAreRefused) {
  // Walks the enum by number from 0 up to EaseInOutElastic. A curve placed after that one would
  // not be visited, so the bound has to move with the enum.
  for (int i = 0; i <= static_cast<int>(EaseType::EaseInOutElastic); ++i) {
    const auto type = static_cast<EaseType>(i);
    EXPECT_TRUE(Ease::FromName(Ease::Name(type)) == type) << Ease::Name(type);
  }
  // Names are matched without regard to case.
  EXPECT_TRUE(Ease::FromName("EASEINCUBIC") == EaseType::EaseInCubic);
  EXPECT_FALSE(Ease::FromName("easeInSomething"));
  EXPECT_EQ(Ease::kDefault, EaseType::EaseOutExpo);
}

TEST(TweenArgsHash, ReadsTheNamedArgumentsAndRefusesUnknownOnes) {
  const TweenArgs a = TweenArgs::FromHash(
      {{"x", 0}, {"y", 0.2}, {"time", 0.5}, {"delay", 1}, {"easeType", "easeInBounce"}, {"islocal", true}});
  // Presence is tested apart from value: x is given as 0 and must count as set, while z was not
  // given and must stay empty.
  ASSERT_TRUE(a.x && a.y);
  EXPECT_EQ(*a.x, 0.f);
  EXPECT_FLOAT_EQ(*a.y, 0.2f);
  EXPECT_FALSE(a.z);
  EXPECT_FLOAT_EQ(a.time, 0.5f);
  EXPECT_FLOAT_EQ(a.delay, 1.f);
  EXPECT_EQ(a.easeType, EaseType::EaseInBounce);
  EXPECT_TRUE(a.isLocal);
  // A hash without a curve name gets the default curve.
  EXPECT_EQ(TweenArgs::FromHash({{"a", 0}}).easeType, EaseType::EaseOutExpo);

  struct Bad {
    nlohmann::json hash;
    const char* mentions;
  };
  // An unknown key, an unknown curve name and a value of the wrong type. The error text must name
  // the culprit in each case.
  const Bad bad[] = {{{{"speed", 1}}, "speed"}, {{{"easeType", "wobble"}}, "wobble"}, {{{"time", "long"}}, "time"}};
  for (const auto& b : bad) {
    try {
      TweenArgs::FromHash(b.hash);
      // Reached only when FromHash did not throw. An exception of another type is not caught here
      // and fails the test through the framework.
      ADD_FAILURE() << "accepted " << b.hash.dump();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(b.mentions), std::string::npos) << e.what();
    }
  }
}

// The fixture has the same name as the engine's system, so the system is written eng::Tweens in
// here.
class Tweens : public ::testing::Test {
 protected:
  Tweens()
      : w([](eng::TypeRegistry& r) {
          // The UI types are needed by the fade test, which adds an Image and a Text.
          eng::RegisterUiTypes(r);
          eng::RegisterTweenTypes(r);
        }) {
    eng::InstallTweens(w.engine());
    go = w.world().CreateObject("Frame");
  }
  // Relies on the constructor having installed the system, since the result is dereferenced
  // without a check.
  eng::Tweens& system() { return *w.engine().GetSystem<eng::Tweens>(); }

  skytest::TestWorld w;
  eng::GameObject* go;
};

TEST_F(Tweens, ScaleFromJumpsAtOnceWaitsOutTheDelayAndTimeScaleZeroHoldsIt) {
  // Zero runs first and puts the time scale back to 1 halfway through. Both passes use the same
  // object, so the scale is reset at the top.
  for (const float scale : {0.f, 1.f}) {
    SCOPED_TRACE(scale);
    go->transform().setLocalScale(glm::vec3(1.f));
    w.engine().time().setTimeScale(scale);
    Tween::ScaleFrom(*go, TweenArgs().X(0.2f).Y(0.2f).Time(0.35f).Delay(0.5f).EaseCurve("easeInCubic"));
    // The jump happens inside the call, before the delay has begun to run. Z was not named and
    // keeps 1.
    EXPECT_EQ(go->transform().localScale(), glm::vec3(0.2f, 0.2f, 1.f));
    w.Seconds(0.45);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(0.2f, 0.2f, 1.f)) << "still in its delay";
    // Now 0.95 s have passed, beyond the 0.5 delay plus 0.35 duration. At time scale 1 the tween
    // is over; at 0 it has not advanced at all.
    w.Seconds(0.5);
    if (scale == 0.f) {
      EXPECT_EQ(go->transform().localScale(), glm::vec3(0.2f, 0.2f, 1.f));
      EXPECT_EQ(system().Count(*go), 1);
      w.engine().time().setTimeScale(1.f);
      // The held tween still has its whole 0.85 s to go, and one second covers that.
      w.Seconds(1.0);
    }
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1.f));
    EXPECT_EQ(system().Count(*go), 0);
  }
}

TEST_F(Tweens, MoveToFollowsTheCurveAndEndsExactlyOnTheTarget) {
  auto* parent = w.world().CreateObject("Parent");
  // The parent's offset makes local and world positions differ by 10 on x, so a tween working in
  // the wrong space would miss its target.
  parent->transform().setPosition({10.f, 0.f, 0.f});
  go->transform().SetParent(&parent->transform(), false);
  struct Case {
    bool local;
    glm::vec3 target;
  };
  for (const Case c : {Case{false, {0.1f, -0.25f, 0.45f}}, Case{true, {0.3f, 7.7f, -1.1f}}}) {
    go->transform().setLocalPosition({1.f, 2.f, 3.f});
    const glm::vec3 start = c.local ? go->transform().localPosition() : go->transform().position();
    // The callback below holds a reference to this variable. The tween ends within the same pass,
    // so the reference stays valid as long as it is needed.
    bool completed = false;
    Tween::MoveTo(*go, TweenArgs()
                           .X(c.target.x)
                           .Y(c.target.y)
                           .Z(c.target.z)
                           .Time(1.f)
                           .EaseCurve(EaseType::Linear)
                           .IsLocal(c.local)
                           .OnComplete([&] { completed = true; }));
    w.Seconds(0.5);
    const glm::vec3 mid = c.local ? go->transform().localPosition() : go->transform().position();
    // Halfway on a linear curve is the average of start and target. In the local case that is
    // (0.65, 4.85, 0.95).
    EXPECT_NEAR(glm::distance(mid, (start + c.target) * 0.5f), 0.f, 0.05f);
    EXPECT_FALSE(completed);
    w.Seconds(0.6);
    // A local target is written as it stands and must match exactly. A world target passes through
    // the parent's transform, where rounding may creep in.
    if (c.local)
      EXPECT_EQ(go->transform().localPosition(), c.target);
    else
      EXPECT_LT(glm::distance(go->transform().position(), c.target), 1e-5f);
    EXPECT_TRUE(completed);
  }
}

TEST_F(Tweens, MoveLeavesTheAxesItDoesNotName) {
  go->transform().setPosition({5.f, 6.f, 7.f});
  Tween::MoveFrom(*go, TweenArgs().Y(600.f).Time(0.2f));
  // Only y jumps. The tween then runs back to the y the object had when it was called, here 6.
  EXPECT_EQ(go->transform().position(), glm::vec3(5.f, 600.f, 7.f));
  w.Seconds(0.3);
  EXPECT_EQ(go->transform().position(), glm::vec3(5.f, 6.f, 7.f));
}

TEST_F(Tweens, ADestroyedObjectEndsItsTweenQuietly) {
  bool completed = false;
  Tween::ScaleFrom(*go, TweenArgs().X(0.f).Time(1.f).OnComplete([&] { completed = true; }));
  Tween::MoveTo(*go, TweenArgs().X(5.f).Time(1.f));
  // A scale and a move can run on one object together without replacing each other.
  EXPECT_EQ(system().Count(*go), 2);
  w.Seconds(0.3);
  w.world().Destroy(*go);
  // Waits past the end of both tweens, so a completion callback that still fired would be noticed.
  w.Seconds(1.5);
  // Without an argument the count is for the whole system, so nothing may linger for the destroyed
  // object.
  EXPECT_EQ(system().Count(), 0);
  EXPECT_FALSE(completed);
}

TEST_F(Tweens, PunchScaleOscillatesAndReturnsToTheStartEvenWhenRestarted) {
  go->transform().setLocalScale({2.f, 2.f, 2.f});
  Tween::PunchScale(*go, TweenArgs().X(0.1f).Y(0.1f).Time(0.5f));
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    w.Frames(1);
    // The swing may cross the rest value on some frame, so one differing frame out of ten is
    // enough.
    moved = moved || go->transform().localScale().x != 2.f;
    EXPECT_EQ(go->transform().localScale().z, 2.f);
    // The swing stays below the 0.1 asked for, on either side of 2.
    EXPECT_LT(std::abs(go->transform().localScale().x - 2.f), 0.1f);
  }
  EXPECT_TRUE(moved);
  Tween::PunchScale(*go, TweenArgs().X(0.1f).Y(0.1f).Time(0.5f));  // a second tap mid-flight
  // The second punch replaces the first instead of adding to it. It must also keep the first one's
  // rest value: starting from the scale at that moment would leave the object slightly off 2 for
  // good.
  EXPECT_EQ(system().Count(*go), 1);
  w.Seconds(0.6);
  EXPECT_EQ(go->transform().localScale(), glm::vec3(2.f));
}

TEST_F(Tweens, AFromStartedAgainMidFlightStillRestsAtTheOriginal) {
  go->transform().setLocalScale(glm::vec3(1.f));
  Tween::ScaleFrom(*go, TweenArgs().X(0.f).Y(0.f).Time(1.f).EaseCurve(EaseType::Linear));
  w.Seconds(0.5);
  // By now y is about 0.5 on its way from 0 to 1. This call names only x, so y must snap back to
  // its rest value of 1.
  Tween::ScaleFrom(*go, TweenArgs().X(3.f).Time(1.f).EaseCurve(EaseType::Linear));
  EXPECT_EQ(go->transform().localScale().x, 3.f);
  EXPECT_EQ(go->transform().localScale().y, 1.f) << "the new tween starts from the rest, not mid-flight";
  w.Seconds(1.1);
  EXPECT_EQ(go->transform().localScale(), glm::vec3(1.f));
}

TEST_F(Tweens, FadeFromAnimatesTheAlphaOfEveryColourBelowBackToItsOwnValue) {
  auto* img = go->AddComponent<eng::Image>();
  img->color = {1.f, 0.f, 0.f, 0.8f};
  auto* child = w.world().CreateObject("Caption");
  child->transform().SetParent(&go->transform());
  auto* txt = child->AddComponent<eng::Text>();
  // No curve is named, so the default applies. The fade covers the image on the object and the
  // text on its child.
  Tween::FadeFrom(*go, TweenArgs::FromHash({{"a", 0}, {"time", 2}, {"delay", 1}}));
  EXPECT_EQ(img->color.a, 0.f);
  EXPECT_EQ(txt->color.a, 0.f);
  w.Seconds(2.0);
  EXPECT_GT(img->color.a, 0.f);
  // At 2 s the delay of 1 is over and the fade is half done. The default curve gives 0.96875 * 0.8
  // = 0.775, close to the end but still below it.
  EXPECT_LT(img->color.a, 0.8f);
  w.Seconds(1.1);
  EXPECT_FLOAT_EQ(img->color.a, 0.8f);
  // The text's colour was never set, so it returns to its default alpha of 1, not to the image's
  // 0.8.
  EXPECT_FLOAT_EQ(txt->color.a, 1.f);
  EXPECT_EQ(img->color.r, 1.f);
}

TEST_F(Tweens, AnInactiveObjectWaitsAndWithoutTheSystemATweenIsAClearError) {
  go->SetActive(false);
  Tween::MoveTo(*go, TweenArgs().X(4.f).Time(0.1f));
  w.Seconds(0.5);
  // Five times the tween's duration has passed, and an inactive object has not moved.
  EXPECT_EQ(go->transform().position().x, 0.f);
  go->SetActive(true);
  w.Seconds(0.2);
  EXPECT_EQ(go->transform().position().x, 4.f);

  // No tween system is installed in this world. Starting a tween must throw rather than be dropped
  // silently.
  skytest::TestWorld bare([](eng::TypeRegistry&) {});
  auto* lone = bare.world().CreateObject("Lone");
  EXPECT_THROW(Tween::ScaleFrom(*lone, TweenArgs().X(0.f)), std::logic_error);
}

}  // namespace
