#pragma once

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/AgentState.h"
#include "engine/nav/NavBakeOptions.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavMeshBuilder.h"

namespace eng {

class NavGeometry;
class NavMeshAgent;

// Internal: the baked mesh, its query object and the crowd that moves the agents. Agents are kept by
// registration id, so every frame visits them in the same order.
class NavWorld {
 public:
  NavWorld();
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // Replaces the mesh; what failed is kept in bakeErrors() (the tiles that baked still form the mesh).
  void Bake(const NavGeometry& geometry, const NavBakeSettings& settings, const NavBakeOptions& options = {});
  bool baked() const { return mesh_ != nullptr; }
  const std::vector<std::string>& bakeErrors() const { return bakeErrors_; }

  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void Update(float dt);

  bool SetDestination(AgentState& as);
  bool Warp(AgentState& as, glm::vec3 position);
  std::optional<glm::vec3> Nearest(glm::vec3 point, glm::vec3 extents, dtPolyRef* ref = nullptr) const;
  // The corners of the walk from `from` to `to` (both snapped to the mesh), ending at the reachable
  // point nearest `to`; empty when either end is off the mesh.
  std::vector<glm::vec3> Corners(glm::vec3 from, glm::vec3 to) const;
  // Works out the path status and length a request left pending.
  void SettlePath(AgentState& as) const;

 private:
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
  };

  bool FollowsBody(const AgentState& as) const;
  bool Attach(AgentState& as);
  void Detach(AgentState& as);
  void Prepare(AgentState& as);
  void ApplyParams(AgentState& as);
  bool RequestTarget(AgentState& as);  // false: no mesh near the destination
  void ReadBack(AgentState& as, float dt);
  float RemainingOf(const dtCrowdAgent& ag) const;
  float PathLength(const float* from, const float* to, const dtPolyRef* path, int count) const;
  dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) const;

  NavMeshPtr mesh_;
  std::vector<std::string> bakeErrors_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  dtQueryFilter filter_;
  std::map<std::uint64_t, std::unique_ptr<AgentState>> agents_;
  std::uint64_t nextId_ = 1;
};

}  // namespace eng
