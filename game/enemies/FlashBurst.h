#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The look of a hit: the effect grows from nothing to `size` and is gone after `lifetime` seconds.
class FlashBurst : public eng::Behaviour {
 public:
  float lifetime = 0.25f;
  float size = 1.f;

  void Start() override;
  void Update() override;

  static void Describe(eng::ClassBuilder<FlashBurst>& c) {
    c.Field("lifetime", &FlashBurst::lifetime).Field("size", &FlashBurst::size);
  }

 private:
  float age_ = 0.f;
};
