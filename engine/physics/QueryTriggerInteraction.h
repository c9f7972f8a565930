#pragma once

namespace eng {

// Whether a query reports trigger colliders; UseGlobal follows PhysicsSystem::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace eng
