#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// A plain follow camera on a scene-wired target (another character).
class AssistantCamFollow : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;
  float distance = 10.f;
  float height = 5.f;
  float rotationDamping = 0.f;
  float heightDamping = 0.f;
  float DistanceDamping = 0.f;

  void LateUpdate() override;

  static void Describe(eng::ClassBuilder<AssistantCamFollow>& c);
};
