#include "levels/GameManagerScript.h"

void GameManagerScript::Describe(eng::ClassBuilder<GameManagerScript>& c) {
  c.Field("LockObj", &GameManagerScript::LockObj)
      .Field("UnLockObj", &GameManagerScript::UnLockObj)
      .Field("LockObj2", &GameManagerScript::LockObj2)
      .Field("UnLockObj2", &GameManagerScript::UnLockObj2)
      .Field("NoOfTasksCompleted", &GameManagerScript::NoOfTasksCompleted);
}
