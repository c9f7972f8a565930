/*
 * Registers the shared follow-camera fields, then adds `DistanceDamping`.
 */
#include "hero/AssistantCamFollow.h"

void AssistantCamFollow::Describe(eng::ClassBuilder<AssistantCamFollow>& c) {
  DescribeFollow(c);
  c.Field("DistanceDamping", &AssistantCamFollow::DistanceDamping);
}
