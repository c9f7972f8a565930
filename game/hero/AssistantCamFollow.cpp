#include "hero/AssistantCamFollow.h"

#include "engine/core/Time.h"
#include "hero/FollowStep.h"

void AssistantCamFollow::LateUpdate() {
  if (!target) return;
  FollowStep::Apply(transform(), *target, distance, height, rotationDamping, heightDamping, time().deltaTime());
}

void AssistantCamFollow::Describe(eng::ClassBuilder<AssistantCamFollow>& c) {
  c.Field("target", &AssistantCamFollow::target)
      .Field("distance", &AssistantCamFollow::distance)
      .Field("height", &AssistantCamFollow::height)
      .Field("rotationDamping", &AssistantCamFollow::rotationDamping)
      .Field("heightDamping", &AssistantCamFollow::heightDamping)
      .Field("DistanceDamping", &AssistantCamFollow::DistanceDamping);
}
