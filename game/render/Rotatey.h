#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Spins its object about its local Y axis at Speed degrees per second.
class Rotatey : public eng::Behaviour {
 public:
  int Speed = 0;
  void Update() override;
  static void Describe(eng::ClassBuilder<Rotatey>& c) { c.Field("Speed", &Rotatey::Speed); }
};
