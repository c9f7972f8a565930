#pragma once

namespace eng {
class TypeRegistry;
}

// The in-level HUD, its hints and the mini-map kit.
void RegisterHudBehaviours(eng::TypeRegistry& registry);
