/*
 * Lets a pair through only when both the pair filter and Bullet's own check agree.
 */
#include "engine/physics/FilteringDispatcher.h"

#include "engine/physics/PairFilter.h"

namespace eng {

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  return filter_.Allows(a, b) && btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace eng
