#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Drag-scrolls its object in its plane, gliding on after release, kept inside bounds.
class Move : public eng::Behaviour {
 public:
  float initx = 0.f;
  float inity = 0.f;
  float xdiff = 0.f;
  float Ydiff = 0.f;
  float offset = 0.f;
  float offset1 = 0.f;
  float MinValue = 0.f;
  float MaxValue = 0.f;
  float MinValueY = 0.f;
  float MaxValueY = 0.f;
  float perspectiveZoomSpeed = 0.5f;
  static bool onpress;

  void Update() override;

  static void Describe(eng::ClassBuilder<Move>& c);

 private:
  void Track();
  void KeepInBounds();
};
