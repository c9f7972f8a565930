#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// A bullet: flies forward at 20 units a second and sets the first car it hits smoking.
class InstantiateBullet : public eng::Behaviour {
 public:
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  static void Describe(eng::ClassBuilder<InstantiateBullet>& /*c*/) {}
};
