#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Collider;
}

// A calming volume: when the hero walks in, its enemies go back to guarding.
class MakeEnemyInActive : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> EnemyObjs;

  void OnTriggerEnter(eng::Collider& other) override;

  static void Describe(eng::ClassBuilder<MakeEnemyInActive>& c);
};
