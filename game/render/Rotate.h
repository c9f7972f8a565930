#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Spins its object about its local X axis at Speed degrees per second.
class Rotate : public eng::Behaviour {
 public:
  int Speed = 0;
  void Update() override;
  static void Describe(eng::ClassBuilder<Rotate>& c) { c.Field("Speed", &Rotate::Speed); }
};
