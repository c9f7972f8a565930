/*
 * Lets game code query and configure physics with just an Engine reference, holding no state
 * itself. Single casts give the nearest hit, and the overloads without a RaycastHit answer only
 * whether there was one.
 */
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/PhysicsSystem.h"

namespace eng {

class Engine;

// Static entry points for behaviours: eng::Physics::Raycast(engine(), origin, dir, hit, 10.f, mask).
// Each forwards to the engine's PhysicsSystem; without one installed, casts hit nothing.
class Physics {
 public:
  // Taken from the system so that the defaults here and there cannot drift apart.
  static constexpr float kInfinity = PhysicsSystem::kInfinity;

  // direction may have any length, but one close to zero hits nothing. The default mask of -1 has
  // every bit set, and UseGlobal defers to the system's own trigger setting.
  static bool Raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = -1,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                      int layerMask = -1, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Engine& engine, glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance = kInfinity, int layerMask = -1,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Direction and distance come from the two points: (0, 0, 0) to (0, 3, 4) is a cast of length 5.
  static bool Linecast(Engine& engine, glm::vec3 start, glm::vec3 end, RaycastHit& hit, int layerMask = -1,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Engine& engine, glm::vec3 start, glm::vec3 end, int layerMask = -1,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(Engine& engine, glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = -1,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(Engine& engine, glm::vec3 center, float radius, int layerMask = -1,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Works both ways, so the order of the layers does not matter. Layers outside 0 to 31 are
  // ignored, and passing false lets the pair touch again.
  static void IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore = true);

 private:
  // Null when no PhysicsSystem is installed, so check the result before use.
  static PhysicsSystem* Of(Engine& engine);
};

}  // namespace eng
