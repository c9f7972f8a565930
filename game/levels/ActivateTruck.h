#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// A trigger volume that brings the level's target and its health display in when the hero arrives.
class ActivateTruck : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> Truck;
  eng::Ref<eng::GameObject> HealthOfTheTruck;

  void OnTriggerEnter(eng::Collider& other) override;

  static void Describe(eng::ClassBuilder<ActivateTruck>& c);
};
