/*
 * Gathers the accepted colliders that a Bullet contact test reports against one query object.
 * Results arrive per contact point, so found can hold the same collider several times and its user
 * has to remove the repeats.
 */
#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryFilter.h"

namespace eng {

// Internal: the colliders a query object touches.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const PhysicsWorld& world, QueryFilter filter, const btCollisionObject& query)
      : world_(world), filter_(filter), query_(query) {}

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 1e-4f) return 0.f;
    // Bullet may pass the query as either side, so its address decides which side, and which child
    // index, belongs to the collider.
    const bool queryFirst = w0->getCollisionObject() == &query_;
    const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
    ColliderState* cs = world_.Resolve(other->getCollisionObject(), queryFirst ? index1 : index0);
    if (filter_.Accepts(cs)) found.push_back(cs);
    return 0.f;
  }

  std::vector<ColliderState*> found;

 private:
  const PhysicsWorld& world_;
  QueryFilter filter_;
  const btCollisionObject& query_;
};

}  // namespace eng
