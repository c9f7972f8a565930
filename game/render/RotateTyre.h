#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Turns its object about its local X axis by Speed degrees every frame, whatever the frame time.
class RotateTyre : public eng::Behaviour {
 public:
  float Speed = 0.f;
  void Update() override;
  static void Describe(eng::ClassBuilder<RotateTyre>& c) { c.Field("Speed", &RotateTyre::Speed); }
};
