/*
 * Lets level behaviours report progress without holding a reference to the rules object. Calls
 * that change something go through `Rules`, which gives null when the object or its component is
 * absent, and the report is then dropped.
 */
#include "levels/LevelTasks.h"

#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "levels/GameManagerScript.h"

namespace {

// The markers are independent: with one unset, the other still switches.
void Flip(eng::Ref<eng::GameObject>& open, eng::Ref<eng::GameObject>& done) {
  if (open) open->SetActive(false);
  if (done) done->SetActive(true);
}

}  // namespace

GameManagerScript* LevelTasks::Rules(const eng::Behaviour& from) {
  eng::GameObject* manager = from.Find("GameManager");
  return manager ? manager->GetComponent<GameManagerScript>() : nullptr;
}

void LevelTasks::FlipFirst(const eng::Behaviour& from) {
  if (GameManagerScript* rules = Rules(from)) Flip(rules->LockObj, rules->UnLockObj);
}

void LevelTasks::FlipSecond(const eng::Behaviour& from) {
  if (GameManagerScript* rules = Rules(from)) Flip(rules->LockObj2, rules->UnLockObj2);
}

void LevelTasks::AddCompleted(const eng::Behaviour& from) {
  if (GameManagerScript* rules = Rules(from)) ++rules->NoOfTasksCompleted;
}

bool LevelTasks::Defeated(const eng::GameObject& enemy) { return enemy.GetComponent<EnemyController>() == nullptr; }
