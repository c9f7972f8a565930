/*
 * Passes an agent's requests to the navigation world and reads the results back from the state
 * that world keeps for it. The destination lives in the component itself, so it can be set while
 * the agent has no state. Enabling registers the agent, and disabling or removing it unregisters
 * it. Path status and length may be pending, so the getters that need them settle them first.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavWorld.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

// Null when the engine has no navigation system; callers check for that.
NavSystem* NavMeshAgent::system() const { return engine().GetSystem<NavSystem>(); }

void NavMeshAgent::OnEnable() {
  if (NavSystem* s = system()) s->world().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (NavSystem* s = system()) s->world().RemoveAgent(*this);
}

void NavMeshAgent::OnRemoved() {
  if (NavSystem* s = system()) s->world().RemoveAgent(*this);
}

// The destination is stored before the checks, so it is remembered even when this returns false
// because the agent is not registered.
bool NavMeshAgent::SetDestination(glm::vec3 target) {
  destination_ = target;
  hasDestination_ = true;
  NavSystem* s = system();
  return state_ && s && s->world().SetDestination(*state_);
}

// Forgets the destination even when unregistered; destination_ keeps its old value, and
// hasDestination_ tells whether it counts.
void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  if (!state_) return;
  state_->status = NavMeshPathStatus::PathInvalid;
  state_->targetDirty = false;
  // Warping to where the object already stands serves to clear the path.
  if (NavSystem* s = system()) s->world().Warp(*state_, transform().position());
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  NavSystem* s = system();
  return state_ && s && s->world().Warp(*state_, position);
}

// A registered agent can still be off the mesh; its crowdIndex is then negative.
bool NavMeshAgent::isOnNavMesh() const { return state_ && state_->crowdIndex >= 0; }

// Reads the status as it stands, without settling a pending request as pathStatus() does.
bool NavMeshAgent::hasPath() const {
  return hasDestination_ && state_ && state_->status != NavMeshPathStatus::PathInvalid;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (!state_ || !hasDestination_) return NavMeshPathStatus::PathInvalid;
  SettlePath();
  return state_->status;
}

// Returns 0 without a destination, so 0 alone does not prove arrival. The straight line also
// stands in while targetDirty is set. isOnNavMesh() comes first because it guarantees that state_
// is not null.
float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0.f;
  if (!isOnNavMesh() || state_->targetDirty) return glm::length(destination_ - transform().position());
  SettlePath();
  return state_->remaining;
}

// Requires state_ to be set. Does nothing unless a status or length is pending, so repeated getter
// calls cost little.
void NavMeshAgent::SettlePath() const {
  if (!state_->statusPending && !state_->remainingPending) return;
  if (NavSystem* s = system()) s->world().SettlePath(*state_);
}

glm::vec3 NavMeshAgent::velocity() const { return isOnNavMesh() ? state_->velocity : glm::vec3(0.f); }

glm::vec3 NavMeshAgent::nextPosition() const { return state_ ? state_->simPosition : transform().position(); }

// The destination is missing here because reading it must also set a flag, which
// AddDestinationField handles.
void NavMeshAgent::Describe(ClassBuilder<NavMeshAgent>& c) {
  c.Field("speed", &NavMeshAgent::speed).Field("angularSpeed", &NavMeshAgent::angularSpeed);
  c.Field("acceleration", &NavMeshAgent::acceleration).Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  c.Field("radius", &NavMeshAgent::radius).Field("height", &NavMeshAgent::height);
  c.Field("isStopped", &NavMeshAgent::isStopped).Field("updatePosition", &NavMeshAgent::updatePosition);
  c.Field("updateRotation", &NavMeshAgent::updateRotation);
  c.Method("Stop", &NavMeshAgent::Stop).Method("Resume", &NavMeshAgent::Resume);
  c.Method("ResetPath", &NavMeshAgent::ResetPath);
}

// A destination set in the scene is walked to from the first frame, once the agent is on the mesh.
void NavMeshAgent::AddDestinationField(TypeInfo& info) {
  info.fields.push_back(FieldInfo{"destination",
                                  [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                    // Stores the point and the flag without calling the navigation
                                    // world.
                                    auto& a = static_cast<NavMeshAgent&>(c);
                                    FieldCodec<glm::vec3>::Read(j, a.destination_, ctx);
                                    a.hasDestination_ = true;
                                  },
                                  [](const Component& c) {
                                    // A null value tells "no destination" apart from a destination
                                    // at the origin.
                                    const auto& a = static_cast<const NavMeshAgent&>(c);
                                    return a.hasDestination_ ? FieldCodec<glm::vec3>::Write(a.destination_)
                                                             : nlohmann::json();
                                  }});
}

}  // namespace eng
