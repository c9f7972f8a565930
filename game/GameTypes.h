#pragma once

namespace eng {
class Engine;
class TypeRegistry;
}  // namespace eng

// Every behaviour class the game's scenes may name, and the platform systems the game runs with.
void RegisterGameTypes(eng::TypeRegistry& registry);
void InstallGameSystems(eng::Engine& engine);
