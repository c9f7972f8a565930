#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The level rules' task markers and counter, as the vehicle and road-block behaviours write them.
// Only these fields so far; the level rules themselves live with the rest of the class.
class GameManagerScript : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> LockObj, UnLockObj;
  eng::Ref<eng::GameObject> LockObj2, UnLockObj2;
  int NoOfTasksCompleted = 0;

  static void Describe(eng::ClassBuilder<GameManagerScript>& c);
};
