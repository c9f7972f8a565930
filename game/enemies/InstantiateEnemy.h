#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The timed wave: wakes the pre-placed `Enemies` one by one, every 10 s, six at most.
class InstantiateEnemy : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> Enemy, InstObj, InstObj1;  // not used by the wave
  int RandomNum = 0;
  int Count = 0;
  int CountForEnemy = 0;
  std::vector<eng::Ref<eng::GameObject>> Enemies;

  void Start() override;
  void Update() override;
  void InstEnemy();

  static void Describe(eng::ClassBuilder<InstantiateEnemy>& c);
};
