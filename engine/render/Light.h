#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

// The sun: a directional light shining along its object's forward axis. The renderer uses the
// first enabled one it finds.
class Light : public Behaviour {
 public:
  glm::vec3 color{1.f, 0.956f, 0.839f};
  float intensity = 1.f;
  bool shadows = true;

  static void Describe(ClassBuilder<Light>& c) {
    c.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("shadows", &Light::shadows);
  }
};

}  // namespace eng
