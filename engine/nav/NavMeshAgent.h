#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshPathStatus.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

class NavSystem;
struct AgentState;
struct TypeInfo;

// Walks its object over the scene's navigation mesh towards a destination, avoiding other agents. The fields
// are read every frame, so `agent->isStopped = true` works like Stop(). While the object's Rigidbody is
// non-kinematic (knocked back) the agent leaves the mesh and follows the body; once the body is kinematic again
// it re-attaches at the nearest point of the mesh and carries on towards its destination.
class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;
  float angularSpeed = 120.f;  // degrees per second
  float acceleration = 8.f;
  float stoppingDistance = 0.f;
  float radius = 0.5f;
  float height = 2.f;
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;

  // False when the point is nowhere near the mesh (the path is then invalid).
  bool SetDestination(glm::vec3 target);
  glm::vec3 destination() const { return destination_; }
  void ResetPath();
  // Moves the agent to the nearest point of the mesh; clears its path.
  bool Warp(glm::vec3 position);
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }

  bool isOnNavMesh() const;
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const;
  // Along the path; the straight distance when the agent is off the mesh.
  float remainingDistance() const;
  glm::vec3 velocity() const;
  // Where the simulation has the agent (differs from the Transform when updatePosition is false).
  glm::vec3 nextPosition() const;

  void Awake() override {}
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(ClassBuilder<NavMeshAgent>& c);
  // The "destination" scene field: a point the agent heads for from the start.
  static void AddDestinationField(TypeInfo& info);

 protected:
  void OnRemoved() override;

 private:
  friend class NavWorld;
  NavSystem* system() const;
  void SettlePath() const;  // a pending request's status and length, worked out now
  glm::vec3 destination_{0.f};
  bool hasDestination_ = false;
  AgentState* state_ = nullptr;  // owned by the navigation world while registered
};

}  // namespace eng
