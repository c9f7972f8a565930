#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

// Marks the static colliders of this object and its children as ground agents walk on. Objects on the layer
// "Ground" are walkable without it. Every other static solid collider is baked as an obstacle.
class NavMeshWalkable : public Behaviour {};

}  // namespace eng
