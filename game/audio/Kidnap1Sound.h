#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The voice of the first kidnap cut scene, once, 1 s after the scene is set up.
class Kidnap1Sound : public eng::Behaviour {
 public:
  void Start() override;
  void CallSound();

  static void Describe(eng::ClassBuilder<Kidnap1Sound>& c);
};
