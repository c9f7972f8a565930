/*
 * Keeps unowned emitter pointers in the order they were added; adding one twice or removing an
 * absent one changes nothing, so each emitter counts once in the particle total.
 */
#include "engine/fx/ParticleSystems.h"

#include <algorithm>

#include "engine/fx/ParticleSystem.h"

namespace eng {

void ParticleSystems::Add(ParticleSystem* emitter) {
  if (std::find(emitters_.begin(), emitters_.end(), emitter) == emitters_.end()) emitters_.push_back(emitter);
}

void ParticleSystems::Remove(ParticleSystem* emitter) {
  emitters_.erase(std::remove(emitters_.begin(), emitters_.end(), emitter), emitters_.end());
}

int ParticleSystems::particleCount() const {
  int n = 0;
  for (const ParticleSystem* e : emitters_) n += e->particleCount();
  return n;
}

}  // namespace eng
