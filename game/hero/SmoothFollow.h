#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The hero's follow camera: trails the "Player1Cube" anchor, closer on foot, wider while carrying.
class SmoothFollow : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;
  float distance = 10.f;
  float height = 5.f;
  float rotationDamping = 0.f;
  float heightDamping = 0.f;
  float DistanceDamping = 0.f;
  bool ThrowLevel = false;

  void Start() override;
  void LateUpdate() override;

  static void Describe(eng::ClassBuilder<SmoothFollow>& c);

 private:
  void ApplyFraming();
};
