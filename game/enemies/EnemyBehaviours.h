#pragma once

namespace eng {
class TypeRegistry;
}

// The enemies' behaviours: both melee kinds, spawners and projectiles, the mini-map radar.
void RegisterEnemyBehaviours(eng::TypeRegistry& registry);
