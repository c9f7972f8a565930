#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/nav/NavBakeOptions.h"

namespace eng {

class Engine;
class NavWorld;

// The navigation service: bakes the navigation mesh from the loaded scene's static colliders (walkable ones:
// NavMeshWalkable or layer "Ground"; the rest are obstacles) and moves the agents once per frame, before Update.
class NavSystem : public EngineSystem {
 public:
  explicit NavSystem(Engine& engine);
  ~NavSystem() override;
  const char* name() const override { return "Navigation"; }

  void OnPreUpdate() override;
  void OnSceneLoaded() override;

  // Bakes again from the current objects (after building a level in code).
  void Bake();
  bool hasNavMesh() const;
  // How every later bake runs (worker threads, a test hook); the mesh is the same whatever they are.
  NavBakeOptions& bakeOptions() { return bakeOptions_; }
  // What failed in the last bake, one line per failure (which tile, which step, why); empty when all baked.
  // Failed tiles are left out of the mesh; the scene goes on with the rest, or without a mesh.
  const std::vector<std::string>& bakeErrors() const;
  // Nearest point of the mesh within `maxDistance` (horizontally) of `point`.
  std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;
  // The corners of a walk on the mesh from `from` toward `to`: the first is the start snapped to the
  // mesh, the last the reachable point nearest `to`. Empty without a mesh or with an end off it.
  std::vector<glm::vec3> CalculatePath(glm::vec3 from, glm::vec3 to) const;

  NavWorld& world() { return *world_; }

 private:
  Engine& engine_;
  std::unique_ptr<NavWorld> world_;
  NavBakeOptions bakeOptions_;
};

}  // namespace eng
