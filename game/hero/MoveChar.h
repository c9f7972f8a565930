#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Street traffic: shuttles between a front and a rear marker, halting while its ray fan sees "pCube1".
class MoveChar : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> MoveToPos;
  eng::Ref<eng::GameObject> MoveToBackPos;
  float SpeedToMove = 0.f;
  bool CanMoveFront = false;
  bool CanMoveBack = false;
  float StartingRotation = 0.f;
  float InitailYPos = 0.f;
  bool CanMove = false;
  float AmountOfLength = 0.f;

  void Start() override;
  void Update() override;
  void MakeCanMoveTrue();

  static void Describe(eng::ClassBuilder<MoveChar>& c);

 private:
  void Drive(const eng::GameObject& marker, float heading);
  void Patrol();
  void Probe();
};
