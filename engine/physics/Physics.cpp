/*
 * Forwards static calls to the PhysicsSystem of the given engine. The system is looked up on every
 * call and nothing is cached. Without one, casts return false, list queries come back empty and
 * layer changes are dropped.
 */
#include "engine/physics/Physics.h"

#include "engine/app/Engine.h"

namespace eng {

PhysicsSystem* Physics::Of(Engine& engine) { return engine.GetSystem<PhysicsSystem>(); }

// hit is written only when the result is true; after a miss it keeps whatever the caller had in
// it.
bool Physics::Raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Of(engine);
  return s && s->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Does the same work as the overload above and discards the hit, so it is no cheaper.
bool Physics::Raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(engine, origin, direction, hit, maxDistance, layerMask, triggers);
}

// Nearest first, with at most one hit per collider.
std::vector<RaycastHit> Physics::RaycastAll(Engine& engine, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Of(engine);
  return s ? s->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::Linecast(Engine& engine, glm::vec3 start, glm::vec3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Of(engine);
  return s && s->Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(Engine& engine, glm::vec3 start, glm::vec3 end, int layerMask,
                       QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(engine, start, end, hit, layerMask, triggers);
}

// A radius of zero or less hits nothing.
bool Physics::SphereCast(Engine& engine, glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Of(engine);
  return s && s->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

// The order follows collider registration, not distance from the center.
std::vector<Collider*> Physics::OverlapSphere(Engine& engine, glm::vec3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Of(engine);
  return s ? s->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

// Call it once the system is installed; a setting made earlier is not kept for later.
void Physics::IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore) {
  if (PhysicsSystem* s = Of(engine)) s->IgnoreLayerCollision(layerA, layerB, ignore);
}

}  // namespace eng
