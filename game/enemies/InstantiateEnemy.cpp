/*
 * Start resets the counters and schedules InstEnemy, whose calls each handle the next list entry
 * until Update or the end of the list cancels the schedule.
 */
#include "enemies/InstantiateEnemy.h"

#include "engine/core/GameObject.h"

void InstantiateEnemy::Start() {
  Count = 1;
  CountForEnemy = 0;
  InvokeRepeating("InstEnemy", 10.f, 10.f);
}

// A list shorter than six ends the wave early: nothing past its end is woken.
void InstantiateEnemy::InstEnemy() {
  if (CountForEnemy >= static_cast<int>(Enemies.size())) {
    CancelInvoke("InstEnemy");
    return;
  }
  // An empty entry still uses up its turn, because both counters advance regardless.
  if (const auto& enemy = Enemies[static_cast<size_t>(CountForEnemy)]) enemy->SetActive(true);
  ++Count;
  ++CountForEnemy;
}

void InstantiateEnemy::Update() {
  // `Count` starts at 1, so it reaches 7 after six calls.
  if (Count == 7) CancelInvoke("InstEnemy");
}

void InstantiateEnemy::Describe(eng::ClassBuilder<InstantiateEnemy>& c) {
  c.Field("Enemy", &InstantiateEnemy::Enemy)
      .Field("InstObj", &InstantiateEnemy::InstObj)
      .Field("InstObj1", &InstantiateEnemy::InstObj1)
      .Field("RandomNum", &InstantiateEnemy::RandomNum)
      .Field("Count", &InstantiateEnemy::Count)
      .Field("CountForEnemy", &InstantiateEnemy::CountForEnemy)
      .Field("Enemies", &InstantiateEnemy::Enemies);
  c.Method("InstEnemy", &InstantiateEnemy::InstEnemy);
}
