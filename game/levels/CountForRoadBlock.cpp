#include "levels/CountForRoadBlock.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Text.h"

void CountForRoadBlock::Start() {
  for (const char* key : {"CanAttackPlayer", "ForPlayerHit", "CallTargetLevel5"}) prefs().SetInt(key, 0);
  TempBool = true;
}

void CountForRoadBlock::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& go = other.gameObject();
  if (go.CompareTag("CarObj")) {
    ++CountForRBlock;
    go.setTag("None");  // each vehicle counts once
  }
  if (go.name() == "Player" && prefs().GetInt("ForPlayerHit") == 0) {
    InvokeRepeating("Count", 0.f, 1.f);
    prefs().SetInt("ForPlayerHit", 1);
  }
}

// 144 s from the first tick; past 00:00 the display counts the overtime upward.
void CountForRoadBlock::Count() {
  const int rest = 144 - CountForEnemy;
  ++CountForEnemy;
  roundedRestSeconds = static_cast<float>(rest);
  displayMinutes = static_cast<float>(std::abs(rest) / 60);
  displaySeconds = static_cast<float>(std::abs(rest) % 60);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", std::abs(rest) / 60, std::abs(rest) % 60);
  if (TimeText) TimeText->setText(text);
}

void CountForRoadBlock::Update() {
  if (CountForRBlock == 6) {
    prefs().SetInt("CanAttackPlayer", 1);
    if (TaskObj) TaskObj->SetActive(false);
  }
  if (CountForEnemy == 145 && prefs().GetInt("CanAttackPlayer") == 0) {
    for (const Object* enemy : {&EnemyObj1, &EnemyObj2, &EnemyObj3, &EnemyObj4})
      if (*enemy) (*enemy)->SetActive(true);
    if (TaskObj) TaskObj->SetActive(false);
  }
  if (RedEnemyObject && !RedEnemyObject->GetComponent("EnemyController") && HomeObject) HomeObject->SetActive(true);
  if (prefs().GetInt("CallTargetLevel5") == 1 && TempBool) {
    if (TaskObj) TaskObj->SetActive(true);
    TempBool = false;
  }
  if (TaskObj && TargetText) TargetText->setText(std::to_string(CountForRBlock));
}

void CountForRoadBlock::Describe(eng::ClassBuilder<CountForRoadBlock>& c) {
  using T = CountForRoadBlock;
  c.Field("CountForRBlock", &T::CountForRBlock)
      .Field("CountForEnemy", &T::CountForEnemy)
      .Field("EnemyObj1", &T::EnemyObj1)
      .Field("EnemyObj2", &T::EnemyObj2)
      .Field("EnemyObj3", &T::EnemyObj3)
      .Field("EnemyObj4", &T::EnemyObj4)
      .Field("KeyObject", &T::KeyObject)
      .Field("RedEnemyObject", &T::RedEnemyObject)
      .Field("HomeObject", &T::HomeObject)
      .Field("TaskObj", &T::TaskObj)
      .Field("TimeText", &T::TimeText)
      .Field("TargetText", &T::TargetText)
      .Field("TempBool", &T::TempBool)
      .Field("displaySeconds", &T::displaySeconds)
      .Field("displayMinutes", &T::displayMinutes)
      .Field("roundedRestSeconds", &T::roundedRestSeconds)
      .Method("Count", &T::Count);
}
