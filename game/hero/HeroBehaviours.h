#pragma once

namespace eng {
class TypeRegistry;
}

// The hero's behaviours: controller, locomotion, touch controls, cameras, appearance, street traffic.
void RegisterHeroBehaviours(eng::TypeRegistry& registry);
