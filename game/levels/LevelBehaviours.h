#pragma once

namespace eng {
class TypeRegistry;
}

// Level behaviours: rules, mission triggers, dialogue pop-ups and story pages.
void RegisterLevelBehaviours(eng::TypeRegistry& registry);
