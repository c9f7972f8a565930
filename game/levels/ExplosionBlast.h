#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The push and the flash of a vehicle explosion: when the effect appears, every body within
// `radius` (other than the one the effect belongs to) is thrown away from it, and the child
// "Flash" goes out after `flashSeconds`. Fire, smoke and wreck are the effect's other children.
class ExplosionBlast : public eng::Behaviour {
 public:
  float force = 600.f;  // impulse at the centre, falling off to none at the radius
  float radius = 5.f;
  float upwardsModifier = 1.f;
  float flashSeconds = 0.25f;

  void OnEnable() override;
  void EndFlash();

  static void Describe(eng::ClassBuilder<ExplosionBlast>& c);

 private:
  void PushNeighbours();
};
