#pragma once

namespace eng {
class TypeRegistry;
}

// Boot and scene-flow behaviours.
void RegisterStateBehaviours(eng::TypeRegistry& registry);
