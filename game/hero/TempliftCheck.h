#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The small reach probe: "TempForLiftingObj" is 1 while a liftable prop overlaps it.
class TempliftCheck : public eng::Behaviour {
 public:
  void Start() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};
