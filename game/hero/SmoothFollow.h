#pragma once

#include "hero/FollowCamera.h"

// The hero's follow camera: trails the "Player1Cube" anchor, closer on foot, wider while carrying.
class SmoothFollow : public FollowCamera {
 public:
  float DistanceDamping = 0.f;
  bool ThrowLevel = false;

  void Start() override;
  void LateUpdate() override;

  static void Describe(eng::ClassBuilder<SmoothFollow>& c);

 private:
  void ApplyFraming();
};
