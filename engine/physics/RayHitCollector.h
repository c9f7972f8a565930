/*
 * Gathers each accepted hit of one Bullet ray test as a QueryHit, in the order Bullet reports
 * them, which need not be by distance. Resolve maps the Bullet object to a collider and the filter
 * then decides on it.
 */
#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/QueryHit.h"

namespace eng {

// Internal: keeps every accepted hit of a ray, so masks and triggers can skip what lies in front.
class RayHitCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayHitCollector(const PhysicsWorld& world, QueryFilter filter, const btVector3& from, const btVector3& to)
      : world_(world), filter_(filter), from_(from), to_(to) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* cs = world_.Resolve(r.m_collisionObject, child);
    if (!filter_.Accepts(cs)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A fraction of 0.25 from x = 0 to x = 10 gives x = 2.5.
    const btVector3 p = from_.lerp(to_, r.m_hitFraction);
    hits.push_back(QueryHit{r.m_hitFraction, PhysicsWorld::ToGlm(p), PhysicsWorld::ToGlm(n.normalized()), cs});
    m_collisionObject = r.m_collisionObject;
    // Returning the untouched fraction of 1 stops Bullet from shortening the ray, so colliders
    // behind this hit are still reported.
    return m_closestHitFraction;
  }

  std::vector<QueryHit> hits;

 private:
  const PhysicsWorld& world_;
  QueryFilter filter_;
  btVector3 from_, to_;
};

}  // namespace eng
