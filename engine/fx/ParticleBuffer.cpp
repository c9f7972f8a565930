/*
 * Keeps six parallel arrays at equal length, so index i names the same particle in all of them. A
 * new attribute has to be handled in each method here.
 */
#include "engine/fx/ParticleBuffer.h"

namespace eng {

void ParticleBuffer::Reserve(size_t n) {
  position.reserve(n);
  velocity.reserve(n);
  age.reserve(n);
  lifetime.reserve(n);
  startSize.reserve(n);
  startColor.reserve(n);
}

void ParticleBuffer::Add(glm::vec3 p, glm::vec3 v, float life, float size, glm::vec4 color) {
  position.push_back(p);
  velocity.push_back(v);
  age.push_back(0.f);
  lifetime.push_back(life);
  startSize.push_back(size);
  startColor.push_back(color);
}

// Needs i < count(). Removing 1 of 4 moves particle 3 into slot 1, so a loop must visit i again.
void ParticleBuffer::RemoveAt(size_t i) {
  const size_t last = count() - 1;
  position[i] = position[last];
  velocity[i] = velocity[last];
  age[i] = age[last];
  lifetime[i] = lifetime[last];
  startSize[i] = startSize[last];
  startColor[i] = startColor[last];
  position.pop_back();
  velocity.pop_back();
  age.pop_back();
  lifetime.pop_back();
  startSize.pop_back();
  startColor.pop_back();
}

void ParticleBuffer::Clear() {
  position.clear();
  velocity.clear();
  age.clear();
  lifetime.clear();
  startSize.clear();
  startColor.clear();
}

}  // namespace eng
