/*
 * Exposes the bake settings to reflection by name, with values passed on unchecked;
 * NavSystem::Bake swaps a cell size or height of 0 or less for its default.
 */
#include "engine/nav/NavMeshSettings.h"

namespace eng {

void NavMeshSettings::Describe(ClassBuilder<NavMeshSettings>& c) {
  c.Field("agentRadius", &NavMeshSettings::agentRadius).Field("agentHeight", &NavMeshSettings::agentHeight);
  c.Field("maxSlope", &NavMeshSettings::maxSlope).Field("stepHeight", &NavMeshSettings::stepHeight);
  c.Field("cellSize", &NavMeshSettings::cellSize).Field("cellHeight", &NavMeshSettings::cellHeight);
  c.Field("maxAgents", &NavMeshSettings::maxAgents);
}

}  // namespace eng
