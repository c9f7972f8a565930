#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/fx/ParticleBuffer.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/fx/ParticleBurstCodec.h"
#include "engine/fx/ParticleInstance.h"
#include "engine/fx/ParticleLook.h"
#include "engine/fx/ParticleLookCodec.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

// A particle emitter: bursts and a steady rate during a cycle of `duration` seconds (repeated when
// `looping`), billboards whose colour and size follow keys over their life, gravity and drag.
// It runs in scaled game time, so a time scale of 0 holds every particle where it is. Simulation
// needs no GL; the render pass draws each emitter in one instanced call when there is a window.
class ParticleSystem : public Behaviour {
 public:
  float duration = 1.f;
  bool looping = false;
  bool playOnAwake = true;
  float rateOverTime = 0.f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 300;

  // Start values, each uniform between x and y.
  glm::vec2 startLifetime{1.f, 1.f};
  glm::vec2 startSpeed{1.f, 1.f};
  glm::vec2 startSize{0.5f, 0.5f};
  glm::vec4 startColor{1.f};
  glm::vec4 startColorAlt{-1.f};  // when set (alpha >= 0), each particle's colour is mixed at random between the two

  // Births inside a sphere of `shapeRadius`, flying off within `coneAngle` degrees of the local up
  // axis (180: every direction).
  float shapeRadius = 0.f;
  float coneAngle = 180.f;

  // Multipliers of the start colour and size, keys spread evenly from birth to death (empty: 1).
  std::vector<glm::vec4> colorOverLifetime;
  std::vector<float> sizeOverLifetime;

  glm::vec3 gravity{0.f};  // world units per second squared, in world axes
  float drag = 0.f;        // share of speed lost per second

  bool worldSpace = true;  // false: particles ride along with the object
  bool additive = false;   // glow (fire, sparks) instead of covering (smoke)
  ParticleLook look = ParticleLook::Soft;
  bool destroyWhenDone = false;  // the object goes once this and its children's emitters are done

  static void Describe(ClassBuilder<ParticleSystem>& c);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts a fresh cycle (clears live particles); Stop ends emission and lets the live ones die out.
  void Play();
  void Stop();
  void Clear();
  // Births n particles now (within maxParticles).
  void Emit(int n);
  // Advances by dt seconds: ages and moves the live particles, then emits what falls due.
  void Simulate(float dt);

  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isAlive() const { return emitting_ || particles_.count() > 0; }
  int particleCount() const { return static_cast<int>(particles_.count()); }
  float playbackTime() const { return clock_; }
  const ParticleBuffer& particles() const { return particles_; }

  // Colour and size of a particle at `lifeFraction` (0 at birth, 1 at death).
  glm::vec4 ColorAt(float lifeFraction, glm::vec4 start) const;
  float SizeAt(float lifeFraction, float start) const;
  // Appends one instance per live particle, centre in world space.
  void AppendInstances(std::vector<ParticleInstance>& out) const;

 private:
  void EmitDue(float from, float to);
  void Integrate(float dt);
  void Spawn();
  float Random01();
  float RandomBetween(glm::vec2 range) { return range.x + (range.y - range.x) * Random01(); }
  bool DoneWithChildren() const;

  ParticleBuffer particles_;
  float clock_ = 0.f;
  float rateDebt_ = 0.f;
  bool emitting_ = false;
  bool destroyed_ = false;
  std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace eng
