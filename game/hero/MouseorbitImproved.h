/*
 * Declares an orbit camera whose two angles live here between frames, apart from the transform
 * they are written to.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// A simple orbit camera turned by pointer movement.
class MouseorbitImproved : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;
  float distance = 5.f;
  float xSpeed = 120.f;
  float ySpeed = 120.f;
  // Pitch range in degrees; the limits are applied after each movement.
  float yMinLimit = -20.f;
  float yMaxLimit = 80.f;
  float distanceMin = 0.5f;
  float distanceMax = 15.f;
  // Running yaw in x and pitch in y, in degrees.
  float x = 0.f;
  float y = 0.f;

  void Start() override;
  void LateUpdate() override;

  static void Describe(eng::ClassBuilder<MouseorbitImproved>& c);
};
