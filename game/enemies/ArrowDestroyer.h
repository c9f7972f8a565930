#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// A marker arrow that hides itself once the object it points at is gone.
class ArrowDestroyer : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> Refobj, Arrow;

  void Update() override;

  static void Describe(eng::ClassBuilder<ArrowDestroyer>& c);
};
