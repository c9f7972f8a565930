/*
 * Gathers the hits of a Bullet convex sweep that pass a QueryFilter, each resolved to its
 * ColliderState. Hits are stored in the order Bullet reports them, not by distance.
 */
#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/QueryHit.h"

namespace eng {

// Internal: keeps every accepted hit of a swept shape.
class SweepHitCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepHitCollector(const PhysicsWorld& world, QueryFilter filter) : world_(world), filter_(filter) {}

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* cs = world_.Resolve(r.m_hitCollisionObject, child);
    // Returning the fraction unchanged, here and below, keeps the sweep at full length, so a near
    // hit doesn't hide farther ones.
    if (!filter_.Accepts(cs)) return m_closestHitFraction;
    // A local normal needs only the object's rotation, not its translation.
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back(
        QueryHit{r.m_hitFraction, PhysicsWorld::ToGlm(r.m_hitPointLocal), PhysicsWorld::ToGlm(n.normalized()), cs});
    return m_closestHitFraction;
  }

  std::vector<QueryHit> hits;

 private:
  const PhysicsWorld& world_;
  QueryFilter filter_;
};

}  // namespace eng
