#pragma once

#include <glm/glm.hpp>

namespace eng {

// One billboard as the GPU reads it: world centre and size in one vector, then the colour.
struct ParticleInstance {
  glm::vec4 centreSize;
  glm::vec4 color;
};

}  // namespace eng
