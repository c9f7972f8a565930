#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// An orbit camera turned by dragging outside the UI, zoomed with the scroll wheel.
class CameraOrbit : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;
  float targetHeight = 1.7f;
  float distance = 10.f;
  float maxDistance = 20.f;
  float minDistance = 0.6f;
  float xSpeed = 200.f;
  float ySpeed = 200.f;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  int zoomRate = 40;
  float zoomDampening = 5.f;
  float rotationDampening = 3.f;
  float xDeg = 0.f;
  float yDeg = 0.f;
  float currentDistance = 0.f;
  float desiredDistance = 0.f;
  float correctedDistance = 0.f;

  void Start() override;
  void LateUpdate() override;

  static void Describe(eng::ClassBuilder<CameraOrbit>& c);

 private:
  // False when the drag is over the UI and the whole tick is skipped.
  bool Turn();
  void Zoom(float dt);
};
