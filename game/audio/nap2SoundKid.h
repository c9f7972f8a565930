#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The voice of the second kidnap cut scene, once, 1 s after the scene is set up.
class nap2SoundKid : public eng::Behaviour {
 public:
  void Start() override;
  void CallSound();

  static void Describe(eng::ClassBuilder<nap2SoundKid>& c);
};
