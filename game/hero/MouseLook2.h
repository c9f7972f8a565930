/*
 * Declares a drag-driven look whose settings are in degrees and degrees per unit of axis movement.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Look-around turned by dragging outside the UI: yaw, pitch or both.
class MouseLook2 : public eng::Behaviour {
 public:
  enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };
  RotationAxes axes = RotationAxes::MouseXAndY;
  float sensitivityX = 5.f;
  float sensitivityY = 5.f;
  float minimumX = -360.f;
  float maximumX = 360.f;
  float minimumY = -60.f;
  float maximumY = 60.f;
  // Accumulated pitch, held within minimumY and maximumY by Pitch; it starts at 0 and is not read
  // from the transform.
  float rotationY = 0.f;

  void Start() override;
  void Update() override;

  static void Describe(eng::ClassBuilder<MouseLook2>& c);

 private:
  void Pitch(float dy);
};
