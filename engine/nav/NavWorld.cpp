/*
 * Bakes level geometry into a Detour mesh and walks agents over it with a Detour crowd. Update
 * runs in three steps: Prepare brings each agent's settings, target and stop state into the crowd,
 * the crowd moves, and ReadBack copies the results to the transforms. An agent's crowdIndex is its
 * slot in the current crowd, or -1 while it is off the mesh, so Bake clears it before the crowd
 * goes. Requests only record their end points; SettlePath runs the full search when status or
 * length is needed.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

const glm::vec3 kDestinationExtents{2.f, 4.f, 2.f};
// A knocked-back body may land a few metres off; re-attaching looks that far for the mesh.
const glm::vec3 kAttachExtents{5.f, 10.f, 5.f};
// Caps both the polygons of a path and its corners, so the stack buffers below hold 256 references
// or 768 floats.
constexpr int kMaxPath = 256;

glm::vec3 ToGlm(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

NavWorld::NavWorld() {
  filter_.setIncludeFlags(0xffff);
  filter_.setExcludeFlags(0);
}

// Agents can outlive the world, so their pointers into the states about to be freed are cleared
// first.
NavWorld::~NavWorld() {
  for (auto& [id, as] : agents_) as->agent->state_ = nullptr;
}

// Agents stay registered through a bake: with crowdIndex at -1, the next Prepare attaches them to
// the new crowd, and Attach marks their destinations for a fresh request. Without a mesh, Nearest
// finds nothing and Update does nothing.
void NavWorld::Bake(const NavGeometry& geometry, const NavBakeSettings& settings, const NavBakeOptions& options) {
  for (auto& [id, as] : agents_) {
    SettlePath(*as);  // against the mesh the request was made on
    as->crowdIndex = -1;
  }
  // Crowd and query hold raw pointers to the mesh, so both go before it is replaced.
  crowd_.reset();
  query_.reset();
  mesh_ = NavMeshBuilder::Build(geometry, settings, options, bakeErrors_);
  if (!mesh_) return;
  query_.reset(dtAllocNavMeshQuery());
  crowd_.reset(dtAllocCrowd());
  // The third argument is the largest agent radius the crowd expects: a radius of 0.6 gives 2.4,
  // while 0.5 or less gives the floor of 2. If either object fails to start, all three are
  // dropped, so baked() never reports a mesh that cannot be queried.
  if (dtStatusFailed(query_->init(mesh_.get(), 2048)) ||
      !crowd_->init(std::max(settings.maxAgents, 1), std::max(2.f, settings.agentRadius * 4.f), mesh_.get())) {
    crowd_.reset();
    query_.reset();
    mesh_.reset();
  }
}

void NavWorld::AddAgent(NavMeshAgent& agent) {
  if (agent.state_) return;
  auto as = std::make_unique<AgentState>();
  as->agent = &agent;
  // Ids only grow and are not reused, which keeps the map in registration order even after
  // removals.
  as->id = nextId_++;
  as->targetDirty = agent.hasDestination_;
  as->simPosition = agent.transform().position();
  agent.state_ = as.get();
  agents_.emplace(as->id, std::move(as));
}

void NavWorld::RemoveAgent(NavMeshAgent& agent) {
  AgentState* as = agent.state_;
  if (!as) return;
  Detach(*as);
  agent.state_ = nullptr;
  agents_.erase(as->id);
}

std::optional<glm::vec3> NavWorld::Nearest(glm::vec3 point, glm::vec3 extents, dtPolyRef* ref) const {
  if (!query_) return std::nullopt;
  dtPolyRef found = 0;
  float nearest[3];
  // Detour reports success with a zero reference when the search box holds no polygon, hence the
  // second test.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, &filter_, &found, nearest)) || !found)
    return std::nullopt;
  if (ref) *ref = found;
  return ToGlm(nearest);
}

std::vector<glm::vec3> NavWorld::Corners(glm::vec3 from, glm::vec3 to) const {
  dtPolyRef startRef = 0, targetRef = 0;
  const auto start = Nearest(from, kDestinationExtents, &startRef);
  const auto target = Nearest(to, kDestinationExtents, &targetRef);
  if (!start || !target) return {};
  dtPolyRef path[kMaxPath];
  int count = 0;
  if (dtStatusFailed(query_->findPath(startRef, targetRef, &start->x, &target->x, &filter_, path, &count, kMaxPath)) ||
      count == 0)
    return {};
  // A partial path ends on its last polygon: aim at the point of it nearest the target.
  glm::vec3 end = *target;
  if (path[count - 1] != targetRef) {
    float closest[3];
    if (dtStatusFailed(query_->closestPointOnPoly(path[count - 1], &target->x, closest, nullptr))) return {};
    end = ToGlm(closest);
  }
  float corners[kMaxPath * 3];
  int n = 0;
  if (dtStatusFailed(query_->findStraightPath(&start->x, &end.x, path, count, corners, nullptr, nullptr, &n, kMaxPath)))
    return {};
  std::vector<glm::vec3> out;
  for (int i = 0; i < n; ++i) out.push_back(ToGlm(&corners[i * 3]));
  return out;
}

// Neighbour and path ranges scale with the radius: 0.5 gives a collision query range of 6 and a
// path optimisation range of 15.
dtCrowdAgentParams NavWorld::ParamsOf(const NavMeshAgent& a) const {
  dtCrowdAgentParams p{};
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.speed;
  p.collisionQueryRange = a.radius * 12.f;
  p.pathOptimizationRange = a.radius * 30.f;
  p.separationWeight = 2.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  return p;
}

// One active, non-kinematic body is enough to hand the agent over to physics.
bool NavWorld::FollowsBody(const AgentState& as) const {
  for (Rigidbody* rb : as.agent->gameObject().GetComponents<Rigidbody>())
    if (rb->isActiveAndEnabled() && !rb->isKinematic) return true;
  return false;
}

// Puts the agent into the crowd at the nearest mesh point; false when there is no crowd, no mesh
// in reach or no free slot, and Prepare then tries again next frame.
bool NavWorld::Attach(AgentState& as) {
  if (!crowd_) return false;
  NavMeshAgent& a = *as.agent;
  const auto at = Nearest(a.transform().position(), kAttachExtents);
  if (!at) return false;
  const dtCrowdAgentParams params = ParamsOf(a);
  const int index = crowd_->addAgent(&at->x, &params);
  if (index < 0) return false;
  as.crowdIndex = index;
  as.simPosition = *at;
  if (a.updatePosition) a.transform().setPosition(*at);
  // Read back from the transform, so it is also right when updatePosition is off; Prepare takes
  // any later difference as a move by hand.
  as.writtenPosition = a.transform().position();
  as.appliedSpeed = a.speed, as.appliedAcceleration = a.acceleration;
  as.appliedRadius = a.radius, as.appliedHeight = a.height;
  as.stoppedApplied = false;
  // A new crowd slot has no target, so an existing destination must be requested again, even one
  // already reached.
  as.targetDirty = a.hasDestination_;
  return true;
}

void NavWorld::Detach(AgentState& as) {
  if (as.crowdIndex >= 0 && crowd_) crowd_->removeAgent(as.crowdIndex);
  as.crowdIndex = -1;
}

// Compares with the values last sent, so the crowd is only touched when a field changed. Needs a
// valid crowdIndex.
void NavWorld::ApplyParams(AgentState& as) {
  const NavMeshAgent& a = *as.agent;
  if (a.speed == as.appliedSpeed && a.acceleration == as.appliedAcceleration && a.radius == as.appliedRadius &&
      a.height == as.appliedHeight)
    return;
  const dtCrowdAgentParams params = ParamsOf(a);
  crowd_->updateAgentParameters(as.crowdIndex, &params);
  as.appliedSpeed = a.speed, as.appliedAcceleration = a.acceleration;
  as.appliedRadius = a.radius, as.appliedHeight = a.height;
}

// Returns whether the destination lies near the mesh, not whether it can be reached. For an agent
// off the mesh targetDirty stays set, and Prepare makes the request once it has attached.
bool NavWorld::SetDestination(AgentState& as) {
  as.targetDirty = true;
  as.arrived = false;
  // An agent on the mesh looks the destination up once, in the request.
  if (as.crowdIndex >= 0) return RequestTarget(as);
  const bool near = Nearest(as.agent->destination(), kDestinationExtents).has_value();
  if (!near) {
    as.status = NavMeshPathStatus::PathInvalid;
    as.statusPending = as.remainingPending = false;
  }
  return near;
}

bool NavWorld::RequestTarget(AgentState& as) {
  // Cleared before the lookup, so a destination off the mesh is not searched for again every
  // frame.
  as.targetDirty = false;
  const NavMeshAgent& a = *as.agent;
  dtPolyRef targetRef = 0;
  const auto target = Nearest(a.destination(), kDestinationExtents, &targetRef);
  const dtCrowdAgent* ag = crowd_->getAgent(as.crowdIndex);
  if (!target || !ag) {
    as.status = NavMeshPathStatus::PathInvalid;
    as.statusPending = as.remainingPending = false;
    crowd_->resetMoveTarget(as.crowdIndex);
    return target.has_value();
  }
  const dtPolyRef startRef = ag->corridor.getFirstPoly();
  // The search fails only on an end that is not a live polygon or not a finite point; otherwise it
  // finds at least a partial path, whose kind and length wait until asked for.
  const dtNavMesh& mesh = *query_->getAttachedNavMesh();
  const bool searchable = mesh.isValidPolyRef(startRef) && mesh.isValidPolyRef(targetRef) && dtVisfinite(ag->npos) &&
                          dtVisfinite(&target->x);
  as.statusPending = as.remainingPending = searchable;
  if (!searchable) {
    as.status = NavMeshPathStatus::PathInvalid;
    crowd_->resetMoveTarget(as.crowdIndex);
    return true;
  }
  as.status = NavMeshPathStatus::PathPartial;  // until settled
  // Both ends are kept because SettlePath may run after the agent has moved on, and must answer
  // for the path as requested.
  as.fromRef = startRef;
  as.toRef = targetRef;
  as.from = ToGlm(ag->npos);
  as.to = *target;
  as.arrived = false;
  // A stopped agent gets its path status but no crowd target; Prepare requests again when
  // isStopped is cleared.
  if (!a.isStopped) crowd_->requestMoveTarget(as.crowdIndex, targetRef, &target->x);
  as.stoppedApplied = a.isStopped;
  return true;
}

// One search answers both pending flags. They are separate because ReadBack can supply the length
// from the crowd while the status still waits. Without a query object the status becomes
// PathInvalid and the length stays as it was.
void NavWorld::SettlePath(AgentState& as) const {
  if (!as.statusPending && !as.remainingPending) return;
  dtPolyRef path[kMaxPath];
  int count = 0;
  const auto fromRef = static_cast<dtPolyRef>(as.fromRef), toRef = static_cast<dtPolyRef>(as.toRef);
  const dtStatus st = query_ ? query_->findPath(fromRef, toRef, &as.from.x, &as.to.x, &filter_, path, &count, kMaxPath)
                             : DT_FAILURE;
  if (as.statusPending) {
    if (dtStatusFailed(st) || count == 0)
      as.status = NavMeshPathStatus::PathInvalid;
    else
      as.status = path[count - 1] != toRef ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  }
  if (as.remainingPending && !dtStatusFailed(st) && count > 0) as.remaining = PathLength(&as.from.x, &as.to.x, path, count);
  as.statusPending = as.remainingPending = false;
}

// Sums the legs between corners: from (0,0,0) over (3,0,0) to (3,0,4) gives 3 + 4 = 7. If no
// corners can be found, the straight distance stands in.
float NavWorld::PathLength(const float* from, const float* to, const dtPolyRef* path, int count) const {
  float corners[kMaxPath * 3];
  int n = 0;
  if (dtStatusFailed(query_->findStraightPath(from, to, path, count, corners, nullptr, nullptr, &n, kMaxPath)))
    return glm::length(ToGlm(to) - ToGlm(from));
  float total = 0.f;
  glm::vec3 at = ToGlm(from);
  for (int i = 0; i < n; ++i) {
    total += glm::length(ToGlm(&corners[i * 3]) - at);
    at = ToGlm(&corners[i * 3]);
  }
  return total;
}

// The point is checked before anything changes, so a warp to a place off the mesh leaves the agent
// as it was. The destination must be dropped before Attach, which would otherwise request it again
// from the new place.
bool NavWorld::Warp(AgentState& as, glm::vec3 position) {
  if (!crowd_) return false;
  const auto at = Nearest(position, kDestinationExtents);
  if (!at) return false;
  Detach(as);
  as.agent->hasDestination_ = false;
  as.status = NavMeshPathStatus::PathInvalid;
  as.statusPending = as.remainingPending = false;
  as.agent->transform().setPosition(*at);
  return Attach(as);
}

// The order matters: an agent needs a crowd slot before its parameters, target or stop state can
// be sent. While a dynamic body drives it, it holds no slot and simPosition follows the transform.
void NavWorld::Prepare(AgentState& as) {
  NavMeshAgent& a = *as.agent;
  if (FollowsBody(as)) {
    Detach(as);
    as.simPosition = a.transform().position();
    return;
  }
  if (as.crowdIndex >= 0 && a.updatePosition && a.transform().position() != as.writtenPosition)
    Detach(as);  // moved by hand
  if (as.crowdIndex < 0 && !Attach(as)) return;
  ApplyParams(as);
  // This also records the stop state, so the check below does not send a second request in the
  // same frame.
  if (as.targetDirty) RequestTarget(as);
  if (a.isStopped != as.stoppedApplied) {
    as.stoppedApplied = a.isStopped;
    if (a.isStopped)
      crowd_->resetMoveTarget(as.crowdIndex);
    else if (a.hasDestination_ && !as.arrived)
      RequestTarget(as);
  }
}

// The crowd knows only the next few corners, so the stretch from the last of them to the target
// counts as a straight line and the result can fall short of the true walk.
float NavWorld::RemainingOf(const dtCrowdAgent& ag) const {
  glm::vec3 from = ToGlm(ag.npos);
  float total = 0.f;
  for (int i = 0; i < ag.ncorners; ++i) {
    const glm::vec3 corner = ToGlm(&ag.cornerVerts[i * 3]);
    total += glm::length(corner - from);
    from = corner;
  }
  return total + glm::length(ToGlm(ag.targetPos) - from);
}

void NavWorld::ReadBack(AgentState& as, float dt) {
  NavMeshAgent& a = *as.agent;
  const dtCrowdAgent* ag = crowd_->getAgent(as.crowdIndex);
  if (!ag) return;
  as.simPosition = ToGlm(ag->npos);
  as.velocity = ToGlm(ag->vel);
  if (a.updatePosition) a.transform().setPosition(as.simPosition);
  as.writtenPosition = a.transform().position();
  const glm::vec3 flat(as.velocity.x, 0.f, as.velocity.z);
  // Slower movement gives no steady heading, and normalising a zero vector would give NaN.
  if (a.updateRotation && glm::length(flat) > 0.1f) {
    const glm::quat want = Mathf::LookRotation(glm::normalize(flat));
    const glm::quat have = a.transform().rotation();
    const float angle = glm::degrees(glm::angle(glm::normalize(want * glm::inverse(have))));
    // The share of the turn allowed this frame: at 120 degrees a second and dt 0.02 the limit is
    // 2.4 degrees, so a 24 degree turn gets t = 0.1. The small-angle case avoids dividing by zero.
    const float t = angle > 1e-3f ? std::min(1.f, a.angularSpeed * dt / angle) : 1.f;
    a.transform().setRotation(glm::slerp(have, want, t));
  }
  if (!a.hasDestination_ || as.status == NavMeshPathStatus::PathInvalid) return;
  // A stopped or arrived agent has no crowd target and so no corners; the straight distance is
  // used instead.
  as.remaining =
      ag->targetState == DT_CROWDAGENT_TARGET_NONE ? glm::length(a.destination() - as.simPosition) : RemainingOf(*ag);
  as.remainingPending = false;
  // Arrival happens once per request: dropping the crowd target ends the walk, and the arrived
  // flag keeps Prepare from requesting it again after a stop and resume.
  if (!as.arrived && !a.isStopped && as.remaining <= a.stoppingDistance + 1e-3f) {
    as.arrived = true;
    crowd_->resetMoveTarget(as.crowdIndex);
  }
}

// Settings and targets are applied even when dt is zero, so a paused game still attaches agents
// and takes new destinations. Every agent is prepared before the crowd moves, since agents steer
// around each other in that one step.
void NavWorld::Update(float dt) {
  if (!crowd_) return;
  for (auto& [id, as] : agents_) Prepare(*as);
  if (dt <= 0.f) return;
  crowd_->update(dt, nullptr);
  for (auto& [id, as] : agents_)
    if (as->crowdIndex >= 0) ReadBack(*as, dt);
}

}  // namespace eng
