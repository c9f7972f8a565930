/*
 * Connects the engine's events to the navigation world: a loaded scene triggers a bake, and each
 * pre-update advances the agents by the frame's time. Queries are forwarded to the world this
 * system owns.
 */
#include "engine/nav/NavSystem.h"

#include "engine/app/Engine.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavWorld.h"

namespace eng {

NavSystem::NavSystem(Engine& engine) : engine_(engine), world_(std::make_unique<NavWorld>()) {}

// Defined here because unique_ptr needs the complete NavWorld to delete it.
NavSystem::~NavSystem() = default;

void NavSystem::OnPreUpdate() { world_->Update(engine_.time().deltaTime()); }

void NavSystem::OnSceneLoaded() { Bake(); }

void NavSystem::Bake() {
  NavBakeSettings s;
  if (const NavMeshSettings* n = engine_.world().FindObjectOfType<NavMeshSettings>()) {
    s.agentRadius = n->agentRadius;
    s.agentHeight = n->agentHeight;
    s.maxSlope = n->maxSlope;
    s.stepHeight = n->stepHeight;
    // A cell size or height that is not above 0 falls back to the default, as ComputeGrid would
    // reject the whole level.
    s.cellSize = n->cellSize > 0.f ? n->cellSize : s.cellSize;
    s.cellHeight = n->cellHeight > 0.f ? n->cellHeight : s.cellHeight;
    s.maxAgents = n->maxAgents;
  }
  world_->Bake(NavGeometry::FromWorld(engine_.world()), s, bakeOptions_);
}

bool NavSystem::hasNavMesh() const { return world_->baked(); }

const std::vector<std::string>& NavSystem::bakeErrors() const { return world_->bakeErrors(); }

std::optional<glm::vec3> NavSystem::SamplePosition(glm::vec3 point, float maxDistance) const {
  // The vertical reach is twice the horizontal one: maxDistance 3 searches 6 up and down.
  return world_->Nearest(point, glm::vec3(maxDistance, maxDistance * 2.f, maxDistance));
}

std::vector<glm::vec3> NavSystem::CalculatePath(glm::vec3 from, glm::vec3 to) const {
  return world_->Corners(from, to);
}

}  // namespace eng
