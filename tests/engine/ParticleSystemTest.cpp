// Particle emitters: emission by bursts and rate over time, colour and size over life, gravity,
// game-time freezing, self-destruction of spent effects, and emitters configured in prefab files.

#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystems.h"
#include "engine/scene/Resources.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

class Particles : public ::testing::Test {
 protected:
  Particles() : w(eng::RegisterPlatformTypes) { eng::InstallFx(w.engine()); }

  // An emitter on a fresh object; particles live long unless the test says otherwise.
  eng::ParticleSystem& Emitter(const std::string& name = "Fx") {
    eng::GameObject* go = w.world().CreateObject(name);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    // Long enough that in the emission test below the live count equals the number of births.
    ps->startLifetime = {10.f, 10.f};
    return *ps;
  }

  skytest::TestWorld w;
};

struct EmissionCase {
  const char* what;
  float rate;
  std::vector<eng::ParticleBurst> bursts;
  float duration;
  bool looping;
  float seconds;  // simulated in steps of 0.1 s
  int expected;
};

// With a duration of 1 s, a looping burst over 2.5 s fires at 0, 1 and 2 s, which makes 3 * 5 =
// 15. A rate of 5 gives half a particle per 0.1 s step, and the halves add up to 5 in 1 s. The cap
// case would reach 250 + 100 = 350 and stops at 300, the default maxParticles.
const EmissionCase kEmission[] = {
    {"a burst at 0 fires on the first step", 0.f, {{0.f, 12}}, 1.f, false, 0.1f, 12},
    {"a later burst waits for its time", 0.f, {{0.f, 5}, {0.5f, 7}}, 1.f, false, 0.4f, 5},
    {"both bursts once their times pass", 0.f, {{0.f, 5}, {0.5f, 7}}, 1.f, false, 0.6f, 12},
    {"no second cycle without looping", 0.f, {{0.f, 5}}, 1.f, false, 3.0f, 5},
    {"a looping burst fires every cycle", 0.f, {{0.f, 5}}, 1.f, true, 2.5f, 15},
    {"rate: 20 per second for half a second", 20.f, {}, 1.f, false, 0.5f, 10},
    {"rate stops at the end of the duration", 20.f, {}, 1.f, false, 2.0f, 20},
    {"rate goes on while looping", 20.f, {}, 1.f, true, 2.0f, 40},
    {"a fractional rate carries its remainder", 5.f, {}, 2.f, false, 1.0f, 5},
    {"bursts and rate add up", 10.f, {{0.f, 3}}, 1.f, false, 1.0f, 13},
    {"maxParticles caps the live count", 100.f, {{0.f, 250}}, 1.f, false, 1.0f, 300},
};

TEST_F(Particles, EmissionCountsFollowBurstsAndRateOverTime) {
  for (const auto& c : kEmission) {
    eng::ParticleSystem& ps = Emitter();
    ps.rateOverTime = c.rate;
    ps.bursts = c.bursts;
    ps.duration = c.duration;
    ps.looping = c.looping;
    ps.Play();
    // Adding 0.5 rounds to the nearest step count, as the float product may fall just short of a
    // whole number. Simulate is called by hand and no frame runs, so nothing else adds to the
    // time.
    for (int step = 0; step < static_cast<int>(c.seconds * 10.f + 0.5f); ++step) ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), c.expected) << c.what;
  }
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetimeAndEmissionEnds) {
  eng::ParticleSystem& ps = Emitter();
  ps.bursts = {{0.f, 8}};
  ps.startLifetime = {0.5f, 0.5f};
  ps.Play();
  // The particles are born in this first step; the clock then goes to 0.4 and 0.65 s, either side
  // of the 0.5 s lifetime.
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 8);
  ps.Simulate(0.3f);
  EXPECT_EQ(ps.particleCount(), 8);
  ps.Simulate(0.25f);
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Simulate(1.f);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_FALSE(ps.isAlive());
}

TEST_F(Particles, StopEndsEmissionButLetsLiveParticlesFinish) {
  eng::ParticleSystem& ps = Emitter();
  ps.rateOverTime = 10.f;
  ps.looping = true;
  ps.startLifetime = {1.f, 1.f};
  ps.Play();
  ps.Simulate(0.5f);
  ps.Stop();
  const int live = ps.particleCount();
  EXPECT_GT(live, 0);
  // Half a second after Stop none has outlived its 1 s, so the count must not move; 1.1 s after
  // Stop the last one has died.
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), live) << "no births after Stop";
  EXPECT_TRUE(ps.isAlive());
  ps.Simulate(0.6f);
  EXPECT_FALSE(ps.isAlive());
}

struct LifeCase {
  float age;
  glm::vec4 color;
  float size;
};

// Keys red -> green -> transparent blue over a life of 2 s; size keys 1 -> 3 times a start of 2.
const LifeCase kLife[] = {
    {0.0f, {1.f, 0.f, 0.f, 1.f}, 2.f},
    {0.5f, {0.5f, 0.5f, 0.f, 1.f}, 3.f},
    {1.0f, {0.f, 1.f, 0.f, 1.f}, 4.f},
    {1.5f, {0.f, 0.5f, 0.5f, 0.5f}, 5.f},
};

// Over a life of 2 s the three colour keys stand at 0, 1 and 2 s and the two size keys at 0 and 2
// s. At 1.5 s the colour is halfway from green to transparent blue, (0, 0.5, 0.5, 0.5), and the
// size is 2 * (1 + 0.75 * 2) = 5.
TEST_F(Particles, ColourAndSizeFollowTheirKeysOverLife) {
  for (const auto& c : kLife) {
    eng::ParticleSystem& ps = Emitter();
    ps.playOnAwake = false;
    ps.startLifetime = {2.f, 2.f};
    ps.startSpeed = {0.f, 0.f};
    ps.startSize = {2.f, 2.f};
    ps.startColor = {1.f, 1.f, 1.f, 1.f};
    ps.colorOverLifetime = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 0.f}};
    ps.sizeOverLifetime = {1.f, 3.f};
    ps.Emit(1);
    ps.Simulate(c.age);
    std::vector<eng::ParticleInstance> out;
    ps.AppendInstances(out);
    ASSERT_EQ(out.size(), 1u) << "age " << c.age;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[0].color[i], c.color[i], 1e-4f) << "age " << c.age << " channel " << i;
    EXPECT_NEAR(out[0].centreSize.w, c.size, 1e-4f) << "age " << c.age;
  }
}

TEST_F(Particles, StartColourIsMultipliedAndMixedWithItsAlternative) {
  eng::ParticleSystem& ps = Emitter();
  ps.startColor = {1.f, 0.f, 0.f, 1.f};
  ps.startColorAlt = {1.f, 1.f, 0.f, 1.f};
  ps.colorOverLifetime = {{1.f, 1.f, 1.f, 0.5f}};
  ps.Emit(50);
  std::vector<eng::ParticleInstance> out;
  ps.AppendInstances(out);
  // Red is 1 in both start colours, so it stays fixed; green lies between 0 and 1, and its spread
  // over 50 particles shows that they do not share one mix.
  float lo = 1.f, hi = 0.f;
  for (const auto& p : out) {
    EXPECT_FLOAT_EQ(p.color.r, 1.f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    lo = std::min(lo, p.color.g);
    hi = std::max(hi, p.color.g);
  }
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);
}

TEST_F(Particles, GravityAndDragBendTheFlight) {
  eng::ParticleSystem& ps = Emitter();
  ps.playOnAwake = false;
  ps.startSpeed = {0.f, 0.f};
  ps.gravity = {0.f, -10.f, 0.f};
  ps.gameObject().transform().setPosition({1.f, 2.f, 3.f});
  ps.Emit(1);
  // The order inside a step shows in the result: moving before speeding up would give a fall of
  // 0.1 * (0 + 1 + ... + 9) = 4.5 and not 5.5.
  for (int i = 0; i < 10; ++i) ps.Simulate(0.1f);
  // Velocity first, then position, each step: y falls by 0.1 * (1 + 2 + ... + 10).
  EXPECT_NEAR(ps.particles().velocity[0].y, -10.f, 1e-4f);
  EXPECT_NEAR(ps.particles().position[0].y, 2.f - 5.5f, 1e-4f);
  EXPECT_NEAR(ps.particles().position[0].x, 1.f, 1e-5f);

  eng::ParticleSystem& dragged = Emitter("Dragged");
  dragged.playOnAwake = false;
  dragged.startSpeed = {4.f, 4.f};
  dragged.coneAngle = 0.f;  // straight up
  // One step takes off drag * time of the speed: 4 * (1 - 2 * 0.25) = 2. An exponential decay
  // would leave about 2.43 and fail the check.
  dragged.drag = 2.f;
  dragged.Emit(1);
  dragged.Simulate(0.25f);
  EXPECT_NEAR(dragged.particles().velocity[0].y, 2.f, 1e-4f) << "half the speed is lost in a quarter second";
}

TEST_F(Particles, BirthsStayInsideTheShapeAndCone) {
  eng::ParticleSystem& ps = Emitter();
  ps.gameObject().transform().setPosition({0.f, 5.f, 0.f});
  ps.shapeRadius = 0.5f;
  ps.coneAngle = 30.f;
  ps.startSpeed = {2.f, 2.f};
  // Emit without Simulate leaves the particles at their birth place and speed, which is what the
  // loop examines.
  ps.Emit(200);
  for (size_t i = 0; i < ps.particles().count(); ++i) {
    EXPECT_LE(glm::length(ps.particles().position[i] - glm::vec3(0.f, 5.f, 0.f)), 0.5f + 1e-4f);
    const glm::vec3 v = ps.particles().velocity[i];
    EXPECT_NEAR(glm::length(v), 2.f, 1e-4f);
    // The speed is 2, so v.y / 2 is the cosine of the angle from straight up; inside a 30 degree
    // cone it is at least 0.866.
    EXPECT_GE(v.y / 2.f, std::cos(glm::radians(30.f)) - 1e-4f);
  }
}

TEST_F(Particles, LocalSpaceParticlesRideWithTheirObject) {
  eng::ParticleSystem& ps = Emitter();
  ps.worldSpace = false;
  ps.startSpeed = {0.f, 0.f};
  ps.Emit(1);
  ps.gameObject().transform().setPosition({4.f, 0.f, 0.f});
  std::vector<eng::ParticleInstance> out;
  ps.AppendInstances(out);
  EXPECT_NEAR(out[0].centreSize.x, 4.f, 1e-5f);

  eng::ParticleSystem& world = Emitter("World");
  world.startSpeed = {0.f, 0.f};
  world.Emit(1);
  world.gameObject().transform().setPosition({4.f, 0.f, 0.f});
  // AppendInstances adds to the list, so the first emitter's particle has to go or out[0] would
  // still be that one.
  out.clear();
  world.AppendInstances(out);
  EXPECT_NEAR(out[0].centreSize.x, 0.f, 1e-5f) << "world-space particles stay where they were born";
}

TEST_F(Particles, ATimeScaleOfZeroFreezesThemInGameTime) {
  eng::ParticleSystem& ps = Emitter();
  ps.rateOverTime = 30.f;
  ps.looping = true;
  ps.startSpeed = {1.f, 1.f};
  w.Frames(30);
  const int live = ps.particleCount();
  ASSERT_GT(live, 0);
  const glm::vec3 first = ps.particles().position[0];
  // Frames go on but game time stands still, so there may be neither births nor movement; the
  // position is compared exactly.
  w.engine().time().setTimeScale(0.f);
  w.Frames(60);
  EXPECT_EQ(ps.particleCount(), live);
  EXPECT_EQ(ps.particles().position[0], first);
  w.engine().time().setTimeScale(1.f);
  w.Frames(10);
  EXPECT_GT(ps.particleCount(), live);
  EXPECT_NE(ps.particles().position[0], first);
}

TEST_F(Particles, ASpentEffectDestroysItsObjectOnceItsChildrenAreDoneToo) {
  eng::ParticleSystem& root = Emitter("Effect");
  root.bursts = {{0.f, 10}};
  root.startLifetime = {0.3f, 0.3f};
  root.destroyWhenDone = true;
  eng::GameObject* child = w.world().CreateObject("Embers");
  child->transform().SetParent(&root.transform());
  auto* embers = child->AddComponent<eng::ParticleSystem>();
  embers->bursts = {{0.f, 4}};
  embers->startLifetime = {1.f, 1.f};
  // At 0.6 s the root's particles, with 0.3 s to live, are gone while the embers live for 1 s. At
  // 1.2 s both are done, and destroying the root takes its child with it.
  w.Seconds(0.6);
  EXPECT_NE(w.world().Find("Effect"), nullptr) << "the child's embers are still alive";
  EXPECT_EQ(root.particleCount(), 0);
  w.Seconds(0.6);
  EXPECT_EQ(w.world().Find("Effect"), nullptr);
  EXPECT_EQ(w.world().Find("Embers"), nullptr);
  EXPECT_TRUE(w.engine().GetSystem<eng::ParticleSystems>()->emitters().empty()) << "destroyed emitters leave";
}

TEST_F(Particles, ALoopingEffectOrOneWithoutTheFlagStays) {
  // This one goes on emitting and so is not spent, in spite of the flag; the other is spent but
  // lacks the flag.
  eng::ParticleSystem& loop = Emitter("Loop");
  loop.looping = true;
  loop.rateOverTime = 5.f;
  loop.startLifetime = {0.2f, 0.2f};
  loop.destroyWhenDone = true;
  eng::ParticleSystem& kept = Emitter("Kept");
  kept.bursts = {{0.f, 3}};
  kept.startLifetime = {0.2f, 0.2f};
  w.Seconds(2.0);
  EXPECT_NE(w.world().Find("Loop"), nullptr);
  EXPECT_NE(w.world().Find("Kept"), nullptr);
  EXPECT_FALSE(kept.isAlive());
}

TEST_F(Particles, ReactivatingAnEffectPlaysItAgainAndInactiveOnesAreNotDrawn) {
  eng::ParticleSystem& ps = Emitter();
  ps.bursts = {{0.f, 6}};
  ps.startLifetime = {0.2f, 0.2f};
  w.Seconds(0.5);
  EXPECT_EQ(ps.particleCount(), 0);
  // Switching the object off takes its emitter from the system's list at once, with no frame
  // between. Switching it on starts the emission over, so the burst at 0 fires again.
  ps.gameObject().SetActive(false);
  EXPECT_TRUE(w.engine().GetSystem<eng::ParticleSystems>()->emitters().empty());
  ps.gameObject().SetActive(true);
  w.Frames(1);
  EXPECT_EQ(ps.particleCount(), 6);
  EXPECT_EQ(w.engine().GetSystem<eng::ParticleSystems>()->particleCount(), 6);
}

// Pairs for start lifetime, speed and size are a low and a high bound; in sizeOverLifetime the
// numbers are keys over life. Emission for 0.5 s and lifetimes up to 0.8 s let the effect end
// after about 1.3 s.
const json kPrefabEmitter = {
    {"type", "ParticleSystem"},
    {"fields",
     {{"duration", 0.5},
      {"looping", false},
      {"rateOverTime", 40},
      {"bursts", json::array({{{"time", 0}, {"count", 20}}, {{"time", 0.25}, {"count", 5}}})},
      {"maxParticles", 120},
      {"startLifetime", {0.4, 0.8}},
      {"startSpeed", {2, 6}},
      {"startSize", {0.3, 0.6}},
      {"startColor", {1, 0.6, 0.1, 1}},
      {"shapeRadius", 0.2},
      {"coneAngle", 45},
      {"colorOverLifetime", json::array({{1, 1, 1, 1}, {1, 0.3, 0, 0}})},
      {"sizeOverLifetime", {1, 2}},
      {"gravity", {0, -9.8, 0}},
      {"drag", 0.5},
      {"additive", true},
      {"look", "Star"},
      {"destroyWhenDone", true}}}};

TEST_F(Particles, APrefabConfiguresItsEmitter) {
  w.WritePrefab("Blast", {{"name", "Blast"}, {"components", json::array({kPrefabEmitter})}});
  w.WriteScene("Main", json::array({{{"prefab", "Blast"}, {"name", "Blast"}}}));
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  auto* ps = w.world().Find("Blast")->GetComponent<eng::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FLOAT_EQ(ps->duration, 0.5f);
  ASSERT_EQ(ps->bursts.size(), 2u);
  EXPECT_FLOAT_EQ(ps->bursts[1].time, 0.25f);
  EXPECT_EQ(ps->bursts[1].count, 5);
  EXPECT_EQ(ps->maxParticles, 120);
  EXPECT_EQ(ps->startSpeed, glm::vec2(2.f, 6.f));
  EXPECT_EQ(ps->colorOverLifetime.size(), 2u);
  EXPECT_EQ(ps->sizeOverLifetime, (std::vector<float>{1.f, 2.f}));
  EXPECT_EQ(ps->gravity, glm::vec3(0.f, -9.8f, 0.f));
  EXPECT_TRUE(ps->additive);
  EXPECT_EQ(ps->look, eng::ParticleLook::Star);
  EXPECT_TRUE(ps->isEmitting()) << "plays on awake";
  w.Frames(1);
  // One frame at 60 a second brings the burst of 20; the rate adds 40 / 60, less than one whole
  // particle.
  EXPECT_EQ(ps->particleCount(), 20);

  // Spawned by name, as game code does, it cleans itself up.
  eng::GameObject* spawned = w.engine().scenes().Instantiate(w.engine().resources().LoadPrefab("Blast"),
                                                             {0.f, 1.f, 0.f}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(spawned, nullptr);
  // Two seconds cover the 1.3 s of the effect, and the empty list below covers both the spawned
  // object and the one from the scene.
  w.Seconds(2.0);
  EXPECT_TRUE(w.world().FindObjectsOfType<eng::ParticleSystem>().empty());
}

struct BadField {
  const char* field;
  json value;
};

// An unknown name, a number for a name, a burst without a count, a negative count, a burst that is
// no object, and text where a list belongs.
const BadField kBadFields[] = {
    {"look", "Sparkly"},
    {"look", 1},
    {"bursts", json::array({{{"time", 0}, {"amount", 3}}})},
    {"bursts", json::array({{{"count", -2}}})},
    {"bursts", json::array({5})},
    {"sizeOverLifetime", "big"},
};

// The loads run one after another in the same world, and lastError must name the field of the
// latest.
TEST_F(Particles, AWrongFieldValueFailsTheLoadNamingTheField) {
  for (const auto& c : kBadFields) {
    json emitter = {{"type", "ParticleSystem"}, {"fields", {{c.field, c.value}}}};
    w.WriteScene("Main", json::array({{{"name", "Fx"}, {"components", json::array({emitter})}}}));
    EXPECT_FALSE(w.Load("Main")) << c.field << " = " << c.value.dump();
    EXPECT_NE(w.engine().scenes().lastError().find(c.field), std::string::npos) << w.engine().scenes().lastError();
  }
}

}  // namespace
