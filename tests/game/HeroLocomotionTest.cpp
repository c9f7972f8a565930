// The hero's mover on a floor: normalised moves, no turn at rest, dropped jumps, the rising probe.

#include <gtest/gtest.h>

#include <cmath>

#include "HeroTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/physics/Rigidbody.h"
#include "hero/NewTouch.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/ThirdPersonUserControl.h"

using herotest::Comp;
using herotest::Get;
using herotest::Obj;
using nlohmann::json;

namespace {

// Stands a hero with a real body on a floor and drives the mover directly, or through the stick's
// shared input vector. Move probes the ground, sets the amounts and writes the jump velocity
// itself, so several tests read its results straight after the call, while turning, damping and
// flight need frames in between.
class Locomotion : public ::testing::Test {
 protected:
  Locomotion() : w(RegisterGameTypes) {
    w.assets().WriteJson("animators/Hero.json", herotest::HeroController());
    eng::InstallAnim(w.engine());
    eng::InstallPhysics(w.engine());
    json hero = Obj("Player", {0, 0.02f, 0},
                    {Comp("Rigidbody", {{"mass", 70}}),
                     Comp("CapsuleCollider", {{"radius", 0.3}, {"height", 1.8}, {"center", {0, 0.9, 0}}}),
                     Comp("Animator", {{"controller", "Hero"}}), Comp("ThirdPersonCharacter")},
                    {{"layer", "Player"}});
    json floor = Obj("Floor", {0, -0.5f, 0}, {Comp("BoxCollider", {{"size", {40, 1, 40}}})});
    objects = json::array({hero, floor});
    w.WriteScene("Main", objects);
    // EXPECT and not ASSERT, because googletest's fatal checks return from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(w.Load("Main"));
    // The hero starts 0.02 above the floor, whose top is at -0.5 + 0.5 = 0, and needs a moment to
    // settle.
    w.Seconds(0.3);
  }
  // The stick's vector is static and outlives the world, so it is centred here for the next test,
  // even when this one stopped early.
  ~Locomotion() override { NewTouch::Recentre(); }
  ThirdPersonCharacter& mover() { return Comp<ThirdPersonCharacter>(w, "Player"); }
  eng::Rigidbody& body() { return Comp<eng::Rigidbody>(w, "Player"); }
  skytest::TestWorld w;
  json objects;
};

// The move (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8): forward is 0.8 and the turn is
// atan2(0.6, 0.8). The moves of length 1 and 5 straight ahead must give the same result.
TEST_F(Locomotion, AVectorLongerThanOneIsNormalisedSoADiagonalIsAsFastAsForward) {
  struct Case {
    glm::vec3 move;
    float forward, turn;
  };
  const float diag = std::atan2(1.f, 1.f);
  for (const Case c : {Case{{0, 0, 1}, 1.f, 0.f}, Case{{0, 0, 5}, 1.f, 0.f}, Case{{1, 0, 1}, 0.70710678f, diag},
                       Case{{3, 0, 4}, 0.8f, std::atan2(0.6f, 0.8f)}}) {
    // The amounts are relative to the hero's facing, so it is put back to +z before each case.
    Get(w, "Player").transform().setRotation(glm::quat(1, 0, 0, 0));
    mover().Move(c.move, false, false);
    EXPECT_NEAR(mover().m_ForwardAmount, c.forward, 1e-3f);
    EXPECT_NEAR(mover().m_TurnAmount, c.turn, 1e-3f);
    EXPECT_NEAR(std::hypot(std::sin(mover().m_TurnAmount), std::cos(mover().m_TurnAmount)), 1.f, 1e-5f);
  }
}

// The short walk first gives Forward a value that has to fade. A dot product of 1 between the two
// rotations means that they are the same.
TEST_F(Locomotion, AtRestTheHeroDoesNotTurnAndForwardDampsToZero) {
  mover().Move({0, 0, 1}, false, false);
  w.Frames(2);
  const glm::quat before = Get(w, "Player").transform().rotation();
  for (int i = 0; i < 60; ++i) {
    mover().Move(glm::vec3(0.f), false, false);
    w.Frames(1);
  }
  EXPECT_FLOAT_EQ(mover().m_TurnAmount, 0.f);
  EXPECT_NEAR(glm::dot(before, Get(w, "Player").transform().rotation()), 1.f, 1e-5f);
  EXPECT_NEAR(Comp<eng::Animator>(w, "Player").GetFloat("Forward"), 0.f, 1e-2f);
}

TEST_F(Locomotion, StandingOnTheFloorIsGrounded) {
  mover().Move(glm::vec3(0.f), false, false);
  EXPECT_TRUE(mover().m_IsGrounded);
  EXPECT_TRUE(Comp<eng::Animator>(w, "Player").GetBool("OnGround"));
}

struct JumpCase {
  const char* what;
  const char* state;
  bool crouch;
  bool jumps;
};

class Jumps : public Locomotion, public ::testing::WithParamInterface<JumpCase> {};

// The exact comparison with 12 works because Move writes the velocity and no physics step has yet
// taken gravity off it. A refused jump also leaves the hero grounded.
TEST_P(Jumps, StartOnlyFromGroundedWithoutCrouch) {
  const JumpCase c = GetParam();
  Comp<eng::Animator>(w, "Player").Play(c.state, 0);
  w.Frames(1);
  mover().Move(glm::vec3(0.f), c.crouch, true);
  EXPECT_EQ(body().velocity().y == 12.f, c.jumps);
  EXPECT_EQ(mover().m_IsGrounded, !c.jumps);
}

INSTANTIATE_TEST_SUITE_P(States, Jumps,
                         ::testing::Values(JumpCase{"grounded", "Grounded", false, true},
                                           JumpCase{"punching", "Punch2", false, false},
                                           JumpCase{"kicking", "Kick1", false, false},
                                           JumpCase{"crouching", "Grounded", true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Three frames after the jump the floor is still near, and a probe of the usual length could find
// it and end the jump. The ASSERT makes sure the hero is still rising, as the short distance of
// 0.01 belongs to that phase.
TEST_F(Locomotion, WhileRisingTheProbeIsShortSoTheHeroStaysAirborneUntilItFalls) {
  mover().Move(glm::vec3(0.f), false, true);
  w.Frames(3);
  mover().Move(glm::vec3(0.f), false, false);
  ASSERT_GT(body().velocity().y, 0.f);
  EXPECT_FALSE(mover().m_IsGrounded);
  EXPECT_FLOAT_EQ(mover().m_GroundCheckDistance, 0.01f);
  EXPECT_NE(Comp<eng::Animator>(w, "Player").GetFloat("Jump"), 0.f);
}

// The scene holds no camera, so the control has to fall back on the world's axes.
TEST_F(Locomotion, WithoutACameraStickUpMovesAlongWorldForward) {
  Get(w, "Player").AddComponent<ThirdPersonUserControl>();
  w.Frames(1);
  NewTouch::InputVector = {0, 0, 1};
  w.Frames(3);
  const glm::vec3 move = Comp<ThirdPersonUserControl>(w, "Player").m_Move;
  EXPECT_NEAR(move.z, 1.f, 1e-5f);
  EXPECT_NEAR(move.x, 0.f, 1e-5f);
}

// The fly-over rig is the main camera at set-up; when it goes dark and the follow camera comes on, the
// stick walks the way the follow camera looks.
TEST_F(Locomotion, TheStickFollowsTheCameraThePlayerSeesOnceTheFlyOverEnds) {
  auto camera = [](const char* name, float yaw, bool active) {
    json cam = Obj(name, {0, 3, -6}, {Comp("Camera")}, {{"tag", "MainCamera"}, {"active", active}});
    cam["transform"]["rotation"] = {0, yaw, 0};
    return cam;
  };
  objects.push_back(camera("Rig", 0.f, true));
  objects.push_back(camera("Follow", 90.f, false));
  w.WriteScene("Main", objects);
  ASSERT_TRUE(w.Load("Main"));
  Get(w, "Player").AddComponent<ThirdPersonUserControl>();
  w.Frames(1);
  NewTouch::InputVector = {0, 0, 1};
  w.Frames(2);
  const glm::vec3 during = Comp<ThirdPersonUserControl>(w, "Player").m_Move;
  EXPECT_NEAR(during.z, 1.f, 1e-4f);
  Get(w, "Rig").SetActive(false);
  w.Get("Follow").SetActive(true);
  w.Frames(2);
  const glm::vec3 after = Comp<ThirdPersonUserControl>(w, "Player").m_Move;
  EXPECT_NEAR(std::abs(after.x), 1.f, 1e-4f);
  EXPECT_NEAR(after.z, 0.f, 1e-4f);
}

}  // namespace
