#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// A one-shot push of the own body along its forward, whatever its mass.
class AddForce : public eng::Behaviour {
 public:
  void Start() override;

  static void Describe(eng::ClassBuilder<AddForce>& /*c*/) {}
};
