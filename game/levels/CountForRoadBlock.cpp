/*
 * Counts vehicles through a trigger, runs a once-a-second clock, and lets Update compare the two
 * numbers every frame to decide what to show or hide. The trigger also starts the clock.
 * Preferences carry the flags between these parts: ForPlayerHit guards the clock's start, and
 * CanAttackPlayer records that six vehicles are in.
 */
#include "levels/CountForRoadBlock.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Text.h"
#include "levels/LevelTasks.h"

void CountForRoadBlock::Start() {
  // Stored preferences can outlive a play of the level, so they are cleared here; a ForPlayerHit
  // left at 1 would keep the countdown from starting.
  prefs().SetInt("CanAttackPlayer", 0);
  prefs().SetInt("ForPlayerHit", 0);
  prefs().SetInt("CallTargetLevel5", 0);
  TempBool = true;
}

// Each vehicle counts once: its tag is cleared. The countdown starts at the hero's first touch
// and is never stopped.
void CountForRoadBlock::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& go = other.gameObject();
  if (go.CompareTag("CarObj")) {
    ++CountForRBlock;
    go.setTag("None");
  }
  // Without the ForPlayerHit check a second touch would start another repeating call, and the
  // clock would run twice as fast.
  if (go.name() == "Player" && prefs().GetInt("ForPlayerHit") == 0) {
    InvokeRepeating("Count", 0.f, 1.f);
    prefs().SetInt("ForPlayerHit", 1);
  }
}

// After 00:00 the board counts the overtime upwards.
void CountForRoadBlock::Count() {
  // The first call shows 144 seconds as 02:24 and leaves the counter at 1, so the counter is one
  // ahead of the board.
  const int rest = kSeconds - CountForEnemy;
  ++CountForEnemy;
  // The absolute value keeps the sign off the board: a rest of 83 gives 01:23, and a rest of -5
  // gives 00:05.
  const int minutes = std::abs(rest) / 60, seconds = std::abs(rest) % 60;
  roundedRestSeconds = static_cast<float>(rest);
  displayMinutes = static_cast<float>(minutes);
  displaySeconds = static_cast<float>(seconds);
  char board[16];
  std::snprintf(board, sizeof board, "%02d:%02d", minutes, seconds);
  if (TimeText) TimeText->setText(board);
}

void CountForRoadBlock::Update() {
  // Stands before the timeout check, so a sixth vehicle already counted in that frame sets the
  // flag that holds the four enemies back.
  if (CountForRBlock == 6) {
    prefs().SetInt("CanAttackPlayer", 1);
    LevelTasks::FlipFirst(*this);
    if (TaskObj) TaskObj->SetActive(false);
  }
  // Only in the second the board shows 00:00, and only while six vehicles are not yet in.
  if (CountForEnemy == kSeconds + 1 && prefs().GetInt("CanAttackPlayer") == 0) {
    for (auto* enemy : {&EnemyObj1, &EnemyObj2, &EnemyObj3, &EnemyObj4})
      if (*enemy) (*enemy)->SetActive(true);
    if (TaskObj) TaskObj->SetActive(false);
  }
  if (RedEnemyObject && LevelTasks::Defeated(*RedEnemyObject)) {
    LevelTasks::FlipSecond(*this);
    if (HomeObject) HomeObject->SetActive(true);
  }
  // TempBool lets this happen once after Start, so the task object is not switched on again each
  // frame.
  if (prefs().GetInt("CallTargetLevel5") == 1 && TempBool) {
    if (TaskObj) TaskObj->SetActive(true);
    TempBool = false;
  }
  if (TaskObj && TargetText) TargetText->setText(std::to_string(CountForRBlock));
}

void CountForRoadBlock::Describe(eng::ClassBuilder<CountForRoadBlock>& c) {
  c.Field("CountForRBlock", &CountForRoadBlock::CountForRBlock)
      .Field("CountForEnemy", &CountForRoadBlock::CountForEnemy)
      .Field("EnemyObj1", &CountForRoadBlock::EnemyObj1)
      .Field("EnemyObj2", &CountForRoadBlock::EnemyObj2)
      .Field("EnemyObj3", &CountForRoadBlock::EnemyObj3)
      .Field("EnemyObj4", &CountForRoadBlock::EnemyObj4)
      .Field("KeyObject", &CountForRoadBlock::KeyObject)
      .Field("RedEnemyObject", &CountForRoadBlock::RedEnemyObject)
      .Field("HomeObject", &CountForRoadBlock::HomeObject)
      .Field("TaskObj", &CountForRoadBlock::TaskObj)
      .Field("TimeText", &CountForRoadBlock::TimeText)
      .Field("TargetText", &CountForRoadBlock::TargetText)
      .Field("TempBool", &CountForRoadBlock::TempBool)
      .Field("displaySeconds", &CountForRoadBlock::displaySeconds)
      .Field("displayMinutes", &CountForRoadBlock::displayMinutes)
      .Field("roundedRestSeconds", &CountForRoadBlock::roundedRestSeconds)
      .Method("Count", &CountForRoadBlock::Count);
}
