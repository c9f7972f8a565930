#include "levels/VehicleDamageCount.h"

void VehicleDamageCount::Describe(eng::ClassBuilder<VehicleDamageCount>& c) {
  c.Field("DamageCount", &VehicleDamageCount::DamageCount)
      .Field("Level3CarExplosion", &VehicleDamageCount::Level3CarExplosion)
      .Field("TempBool", &VehicleDamageCount::TempBool);
}
