#pragma once

#include <vector>

#include "engine/app/EngineSystem.h"

namespace eng {

class ParticleSystem;

// Where the particle pass finds the emitters to draw: each one enabled on an active object
// registers itself (OnEnable) and leaves (OnDisable). Simulation is the emitters' own Update.
class ParticleSystems : public EngineSystem {
 public:
  const char* name() const override { return "fx"; }

  void Add(ParticleSystem* emitter);
  void Remove(ParticleSystem* emitter);
  const std::vector<ParticleSystem*>& emitters() const { return emitters_; }
  // Live particles over every registered emitter.
  int particleCount() const;

 private:
  std::vector<ParticleSystem*> emitters_;
};

}  // namespace eng
