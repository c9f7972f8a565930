#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"

namespace eng {

// Internal: the layer mask and trigger choice of one query.
struct QueryFilter {
  int layerMask = -1;
  bool hitTriggers = true;

  bool Accepts(const ColliderState* cs) const {
    if (!cs) return false;
    if (cs->isTrigger && !hitTriggers) return false;
    const int layer = cs->collider->gameObject().layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
  }
};

}  // namespace eng
