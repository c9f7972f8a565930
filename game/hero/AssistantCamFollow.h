#pragma once

#include "hero/FollowCamera.h"

// A plain follow camera on a scene-wired target (another character).
class AssistantCamFollow : public FollowCamera {
 public:
  float DistanceDamping = 0.f;

  void LateUpdate() override { Follow(); }

  static void Describe(eng::ClassBuilder<AssistantCamFollow>& c);
};
