#pragma once

namespace eng {

// Internal: the numbers a bake needs, copied from NavMeshSettings (or its defaults).
struct NavBakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.f;
  float maxSlope = 45.f;
  float stepHeight = 0.4f;
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  int maxAgents = 128;
};

}  // namespace eng
