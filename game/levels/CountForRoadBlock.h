#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Text;
}

// The road block of "Level5": counts the vehicles pushed into its volume and runs the countdown
// from the hero's first touch, shown on the HUD's road-block panel.
class CountForRoadBlock : public eng::Behaviour {
 public:
  using Object = eng::Ref<eng::GameObject>;
  int CountForRBlock = 0;
  int CountForEnemy = 0;
  Object EnemyObj1, EnemyObj2, EnemyObj3, EnemyObj4;
  Object KeyObject, RedEnemyObject, HomeObject;
  Object TaskObj;
  eng::Ref<eng::Text> TimeText;
  eng::Ref<eng::Text> TargetText;
  bool TempBool = false;
  float displaySeconds = 0.f, displayMinutes = 0.f, roundedRestSeconds = 0.f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void Count();

  static void Describe(eng::ClassBuilder<CountForRoadBlock>& c);
};
