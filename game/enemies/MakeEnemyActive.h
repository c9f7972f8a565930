#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The list of an "ActiveEnemy" volume; the hero's contact handler wakes these enemies.
class MakeEnemyActive : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> EnemyObjs;

  static void Describe(eng::ClassBuilder<MakeEnemyActive>& c) { c.Field("EnemyObjs", &MakeEnemyActive::EnemyObjs); }
};
