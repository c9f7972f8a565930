#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Glides its object towards a marker's position and rotation (scripted camera moves).
class MoveCamera : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> PosToMove;
  float speedToMove = 0.f;
  float RotateSpeed = 0.f;

  void Update() override;

  static void Describe(eng::ClassBuilder<MoveCamera>& c);
};
