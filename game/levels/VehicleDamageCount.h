#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// A destructible vehicle's damage points. The hero lowers DamageCount; when it runs out the vehicle
// counts once as destroyed and, 3.5 s later, its wreck and fire take the body's place.
class VehicleDamageCount : public eng::Behaviour {
 public:
  int DamageCount = 0;
  eng::Ref<eng::GameObject> Level3CarExplosion;
  bool TempBool = true;

  void Start() override;
  void Update() override;
  void CallExplosion();

  static void Describe(eng::ClassBuilder<VehicleDamageCount>& c);
};
