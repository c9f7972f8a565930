#pragma once

namespace eng {
class TypeRegistry;
}

// The meta-game screens: level complete and failed, level selection, character shop and selection.
void RegisterScreenBehaviours(eng::TypeRegistry& registry);
