#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

// Something to watch while a screen waits: the element turns (`spin`, degrees per second,
// clockwise), bobs (`bob` canvas units up and down) and pulses (`pulse` share of its scale), each
// with a `period` in seconds, in unscaled time so a paused game still animates its waits.
class UiMotion : public Behaviour {
 public:
  float spin = 0.f;
  float bob = 0.f;
  float pulse = 0.f;
  float period = 1.f;
  float phase = 0.f;  // seconds, so neighbours do not move in step

  void Start() override;
  void Update() override;

  static void Describe(ClassBuilder<UiMotion>& c);

 private:
  float clock_ = 0.f;
  float lastBob_ = 0.f;
  glm::vec3 restScale_{1.f};
};

}  // namespace eng
