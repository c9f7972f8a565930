#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// The live particles of one emitter, one array per attribute so the update walks memory in order.
// Removal swaps the last particle into the gap: order is not kept.
class ParticleBuffer {
 public:
  std::vector<glm::vec3> position;
  std::vector<glm::vec3> velocity;
  std::vector<float> age;
  std::vector<float> lifetime;
  std::vector<float> startSize;
  std::vector<glm::vec4> startColor;

  size_t count() const { return age.size(); }
  void Reserve(size_t n);
  void Add(glm::vec3 p, glm::vec3 v, float life, float size, glm::vec4 color);
  void RemoveAt(size_t i);
  void Clear();
};

}  // namespace eng
