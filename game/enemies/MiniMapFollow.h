#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The mini-map kit's follower: keeps its object over the target, north up (it never turns), so the
// radar centre and the top-down mini-map camera above it move with the hero.
class MiniMapFollow : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;

  void LateUpdate() override;

  static void Describe(eng::ClassBuilder<MiniMapFollow>& c) { c.Field("target", &MiniMapFollow::target); }
};
