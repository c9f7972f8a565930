#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The vehicle camera: a plain follow camera on the first vehicle.
class SmoothFollowCSharp : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> Vehicle1, Vehicle2, Vehicle3, Vehicle4, Vehicle5;
  eng::Ref<eng::Transform> target;
  float distance = 10.f;
  float height = 5.f;
  float heightDamping = 2.f;
  float rotationDamping = 3.f;

  void Start() override;
  void LateUpdate() override;

  static void Describe(eng::ClassBuilder<SmoothFollowCSharp>& c);
};
