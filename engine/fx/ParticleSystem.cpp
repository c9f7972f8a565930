/*
 * Simulates one emitter on the CPU. Each Update ages and moves the live particles, then walks the
 * cycle clock forward and spawns the bursts and rate that fall due. Play opens a cycle; Stop, or
 * the end of a cycle that does not loop, closes it. Positions and velocities are held in world or
 * local axes according to worldSpace, and Spawn, Integrate and AppendInstances must agree on
 * which.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystems.h"

namespace eng {

namespace {

// Keys spread evenly over [0, 1]; linear between neighbours.
template <class T>
T EvenKeys(const std::vector<T>& keys, float f, T none) {
  if (keys.empty()) return none;
  if (keys.size() == 1) return keys.front();
  const float x = std::clamp(f, 0.f, 1.f) * static_cast<float>(keys.size() - 1);
  // Three keys at f = 0.75 give x = 1.5, so i = 1 and t = 0.5. At f = 1 the cap holds i at 1 with
  // t = 1, which yields the last key without reading past it.
  const size_t i = std::min(static_cast<size_t>(x), keys.size() - 2);
  const float t = x - static_cast<float>(i);
  return keys[i] + (keys[i + 1] - keys[i]) * t;
}

constexpr float kMinCycle = 0.01f;  // a looping cycle never shorter, so a frame ends
constexpr float kRateSlack = 1e-4f;  // rounding of many small steps must not lose a particle

}  // namespace

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
  c.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startColorAlt", &ParticleSystem::startColorAlt)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("drag", &ParticleSystem::drag)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("additive", &ParticleSystem::additive)
      .Field("look", &ParticleSystem::look)
      .Field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

// Each emitter has its own sequence, seeded once from the engine's, so drawing particles never
// shifts the draws game code makes later in a frame.
void ParticleSystem::Awake() {
  // Starts at 1 because xorshift can't leave a zero state.
  seed_ = static_cast<std::uint32_t>(random().Range(1, 0x7fffffff));
  particles_.Reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
  if (auto* registry = engine().GetSystem<ParticleSystems>()) registry->Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // Particles and clock stay as they are; with playOnAwake the next OnEnable starts afresh.
  if (auto* registry = engine().GetSystem<ParticleSystems>()) registry->Remove(this);
}

void ParticleSystem::Update() {
  Simulate(time().deltaTime());
  if (destroyWhenDone && !destroyed_ && DoneWithChildren()) {
    // Destruction waits for the end of the frame or later, so the flag keeps the request to one.
    destroyed_ = true;
    Destroy(&gameObject());
  }
}

bool ParticleSystem::DoneWithChildren() const {
  if (isAlive()) return false;
  for (const ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (p->isAlive()) return false;
  return true;
}

void ParticleSystem::Play() {
  Clear();
  clock_ = 0.f;
  // Drops the leftover fraction so that each run emits on the same schedule.
  rateDebt_ = 0.f;
  emitting_ = true;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.Clear(); }

void ParticleSystem::Emit(int n) {
  // Births beyond the limit are dropped, not queued: with 290 of 300 alive, Emit(30) adds 10.
  const int room = std::max(0, maxParticles - particleCount());
  for (int i = std::min(n, room); i > 0; --i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.f) return;
  // Moving first leaves newborn particles at age 0 in their birth place until the next step.
  Integrate(dt);
  float left = dt;
  // Splits dt at cycle ends. Looping with duration 1, clock 0.9 and dt 0.3, it emits for 0.9 to 1,
  // rewinds, then emits for 0 to 0.2.
  while (emitting_ && left > 0.f) {
    const float cycle = looping ? std::max(duration, kMinCycle) : duration;
    const float step = std::min(left, cycle - clock_);
    const bool ends = step >= cycle - clock_;
    // Passing the cycle itself, not the sum, keeps rounding from leaving the clock just short of
    // the end.
    EmitDue(clock_, ends ? cycle : clock_ + step);
    clock_ = ends ? cycle : clock_ + step;
    left -= step;
    if (clock_ < cycle) break;
    if (looping)
      clock_ = 0.f;
    else
      emitting_ = false;
  }
}

// Bursts whose time lies in [from, to), and the rate's share of the interval.
void ParticleSystem::EmitDue(float from, float to) {
  // The half-open interval makes a burst on the seam between two steps fire once.
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
  rateDebt_ += rateOverTime * (to - from);
  // Fractions carry over: at 30 per second and steps of 0.02 the debt goes 0.6, then 1.2, which
  // births one and keeps 0.2. The slack may leave a tiny negative debt, repaid by the next steps.
  const float whole = std::floor(rateDebt_ + kRateSlack);
  rateDebt_ -= whole;
  Emit(static_cast<int>(whole));
}

void ParticleSystem::Integrate(float dt) {
  // Gravity is given in world axes, so local particles need it turned into the object's.
  const glm::vec3 g = worldSpace ? gravity : transform().InverseTransformDirection(gravity);
  // Drag 2 with dt 0.1 keeps 0.8 of the speed; the floor stops a large drag * dt from reversing
  // it.
  const float keep = std::max(0.f, 1.f - drag * dt);
  for (size_t i = 0; i < particles_.count();) {
    particles_.age[i] += dt;
    if (particles_.age[i] >= particles_.lifetime[i]) {
      particles_.RemoveAt(i);
      // No increment: the slot now holds the former last particle, not yet aged.
      continue;
    }
    particles_.velocity[i] = (particles_.velocity[i] + g * dt) * keep;
    particles_.position[i] += particles_.velocity[i] * dt;
    ++i;
  }
}

void ParticleSystem::Spawn() {
  // A direction within the cone around local up: the cosine uniform gives an even spread.
  const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.f, 180.f)));
  // An angle of 180 gives cosMax = -1, so cosT covers -1 to 1, the whole sphere; an angle of 0
  // pins it to 1, straight up.
  const float cosT = 1.f - Random01() * (1.f - cosMax);
  const float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
  const float phi = Random01() * 6.2831853f;
  const glm::vec3 dir(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
  // The cube root spreads births evenly through the volume; a plain uniform radius would crowd
  // them at the centre.
  const glm::vec3 offset = dir * shapeRadius * std::cbrt(Random01());
  glm::vec3 p = offset, v = dir * RandomBetween(startSpeed);
  if (worldSpace) {
    p = transform().TransformPoint(offset);
    v = transform().TransformDirection(v);
  }
  const glm::vec4 color = startColorAlt.a >= 0.f ? startColor + (startColorAlt - startColor) * Random01() : startColor;
  // The lifetime floor keeps the division by lifetime in AppendInstances away from zero.
  particles_.Add(p, v, std::max(1e-4f, RandomBetween(startLifetime)), RandomBetween(startSize), color);
}

// xorshift32: small and fast; quality is plenty for scattering sparks.
float ParticleSystem::Random01() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The top 24 bits fit a float exactly, so the result can reach 0 but not 1.
  return static_cast<float>(seed_ >> 8) * (1.f / 16777216.f);
}

glm::vec4 ParticleSystem::ColorAt(float lifeFraction, glm::vec4 start) const {
  return start * EvenKeys(colorOverLifetime, lifeFraction, glm::vec4(1.f));
}

float ParticleSystem::SizeAt(float lifeFraction, float start) const {
  return start * EvenKeys(sizeOverLifetime, lifeFraction, 1.f);
}

void ParticleSystem::AppendInstances(std::vector<ParticleInstance>& out) const {
  const glm::mat4 toWorld = worldSpace ? glm::mat4(1.f) : transform().localToWorldMatrix();
  const size_t n = particles_.count();
  out.reserve(out.size() + n);
  for (size_t i = 0; i < n; ++i) {
    const float f = particles_.age[i] / particles_.lifetime[i];
    // Only the centre goes through the matrix; the object's scale does not change the billboard's
    // size.
    const glm::vec3 p = worldSpace ? particles_.position[i] : glm::vec3(toWorld * glm::vec4(particles_.position[i], 1.f));
    out.push_back({glm::vec4(p, SizeAt(f, particles_.startSize[i])), ColorAt(f, particles_.startColor[i])});
  }
}

}  // namespace eng
