#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// A destructible vehicle's remaining damage points; 0 or less means destroyed.
class VehicleDamageCount : public eng::Behaviour {
 public:
  int DamageCount = 0;
  eng::Ref<eng::GameObject> Level3CarExplosion;
  bool TempBool = true;

  static void Describe(eng::ClassBuilder<VehicleDamageCount>& c);
};
