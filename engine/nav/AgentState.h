#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/nav/NavMeshPathStatus.h"

namespace eng {

class NavMeshAgent;

// Internal: the crowd side of one registered agent.
struct AgentState {
  NavMeshAgent* agent = nullptr;
  std::uint64_t id = 0;
  int crowdIndex = -1;  // -1 = off the mesh (none baked, no slot free, or following its body)
  bool targetDirty = false;
  bool stoppedApplied = false;
  bool arrived = false;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  float remaining = 0.f;
  // A request's whole path is searched only when its status or length is asked for: an agent sent
  // somewhere every frame rarely is. The request's ends are kept for that search.
  bool statusPending = false;     // status is Partial or Complete, which one still to be found
  bool remainingPending = false;  // remaining is still to be measured along the path
  std::uint64_t fromRef = 0, toRef = 0;
  glm::vec3 from{0.f}, to{0.f};
  glm::vec3 velocity{0.f};
  glm::vec3 simPosition{0.f};
  glm::vec3 writtenPosition{0.f};
  float appliedSpeed = -1.f, appliedAcceleration = -1.f, appliedRadius = -1.f, appliedHeight = -1.f;
};

}  // namespace eng
