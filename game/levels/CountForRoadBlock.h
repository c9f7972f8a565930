#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Text;
}

// The road block of "Level5": counts the vehicles pushed into its volume against a countdown that
// starts at the hero's first touch; when time runs out before the sixth vehicle, four enemies come.
class CountForRoadBlock : public eng::Behaviour {
 public:
  int CountForRBlock = 0;
  int CountForEnemy = 0;
  eng::Ref<eng::GameObject> EnemyObj1, EnemyObj2, EnemyObj3, EnemyObj4;
  eng::Ref<eng::GameObject> KeyObject;
  eng::Ref<eng::GameObject> RedEnemyObject;
  eng::Ref<eng::GameObject> HomeObject;
  eng::Ref<eng::GameObject> TaskObj;
  eng::Ref<eng::Text> TimeText;
  eng::Ref<eng::Text> TargetText;
  bool TempBool = true;
  float displaySeconds = 0.f, displayMinutes = 0.f, roundedRestSeconds = 0.f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void Count();

  static void Describe(eng::ClassBuilder<CountForRoadBlock>& c);

  static constexpr int kSeconds = 144;  // 02:24 on the board at the hero's first touch
};
