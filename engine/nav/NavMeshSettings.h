#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

// Bake settings of the scene's navigation mesh (one per scene; defaults when the scene has none).
class NavMeshSettings : public Behaviour {
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.f;
  float maxSlope = 45.f;    // degrees
  float stepHeight = 0.4f;  // highest ledge an agent steps up
  float cellSize = 0.2f;    // horizontal voxel size; smaller is finer and slower to bake
  float cellHeight = 0.1f;
  int maxAgents = 128;

  static void Describe(ClassBuilder<NavMeshSettings>& c);
};

}  // namespace eng
