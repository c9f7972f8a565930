/*
 * Decides from the tags behind the user pointers whether two objects may touch. Broadphase proxies
 * and object pairs both end in the tag overload, so the two phases follow the same rules.
 */
#include "engine/physics/PairFilter.h"

#include "engine/physics/ObjectTag.h"

namespace eng {

namespace {
const ObjectTag* TagOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return Allows(static_cast<const btCollisionObject*>(a->m_clientObject),
                static_cast<const btCollisionObject*>(b->m_clientObject));
}

bool PairFilter::Allows(const btCollisionObject* a, const btCollisionObject* b) const {
  return Allows(TagOf(a), TagOf(b));
}

bool PairFilter::Allows(const ObjectTag* a, const ObjectTag* b) const {
  if (!a || !b) return true;  // query objects carry no tag
  if (a->placeholder || b->placeholder) return false;
  if (a->bodyId == 0 && b->bodyId == 0) return false;
  // Covers a body's compound and its own triggers, which share one bodyId.
  if (a->bodyId == b->bodyId) return false;
  return matrix_.Collides(a->layer, b->layer);
}

}  // namespace eng
