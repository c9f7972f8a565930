#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/CollisionMatrix.h"

namespace eng {

struct ObjectTag;

// Internal: which pairs of objects the broadphase and the narrowphase consider. Static pairs, the colliders of
// one body among themselves, bodies without solid colliders and layer pairs the matrix ignores never touch.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const CollisionMatrix& matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  bool Allows(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  bool Allows(const ObjectTag* a, const ObjectTag* b) const;
  const CollisionMatrix& matrix_;
};

}  // namespace eng
