#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

// Draws the MeshFilter of its object with a plain lit material of one colour. Being a Behaviour,
// it is switched with the usual component "enabled" flag (setEnabled).
class MeshRenderer : public Behaviour {
 public:
  glm::vec4 color{1.f};
  bool castShadows = true;
  bool receiveShadows = true;

  // Drawn this frame: renderer enabled and its object active.
  bool isVisible() const { return enabled() && gameObject().activeInHierarchy(); }

  static void Describe(ClassBuilder<MeshRenderer>& c) {
    c.Field("color", &MeshRenderer::color)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
  }
};

}  // namespace eng
