#pragma once

namespace eng {
class TypeRegistry;
}

// Level behaviours: dialogue pop-ups and story pages so far.
void RegisterLevelBehaviours(eng::TypeRegistry& registry);
