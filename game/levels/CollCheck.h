#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The car launcher: a car driving into the volume is flung along the volume's forward and will
// explode at its next impact.
class CollCheck : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override;

  static void Describe(eng::ClassBuilder<CollCheck>& c);
};
