#pragma once

#include "hero/FollowCamera.h"

// The vehicle camera: a plain follow camera on the first vehicle.
class SmoothFollowCSharp : public FollowCamera {
 public:
  eng::Ref<eng::GameObject> Vehicle1, Vehicle2, Vehicle3, Vehicle4, Vehicle5;

  SmoothFollowCSharp() {
    heightDamping = 2.f;
    rotationDamping = 3.f;
  }
  void Start() override;
  void LateUpdate() override { Follow(); }

  static void Describe(eng::ClassBuilder<SmoothFollowCSharp>& c);
};
