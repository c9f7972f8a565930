#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// A shooter: a "Bullet" from its own position and rotation every 4 s.
class LoadBullet : public eng::Behaviour {
 public:
  void Start() override;
  void InstObj();

  static void Describe(eng::ClassBuilder<LoadBullet>& c);
};
