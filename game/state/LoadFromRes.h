#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Spawns the stored street-props group a few seconds into a level.
class LoadFromRes : public eng::Behaviour {
 public:
  void Start() override;
  void Load();

  static void Describe(eng::ClassBuilder<LoadFromRes>& c);
};
