#pragma once

namespace eng {
class Engine;
class TypeRegistry;
}  // namespace eng

// Every behaviour class the game's scenes may name, and the systems the game runs with: the
// platform's and the device services (sdk).
void RegisterGameTypes(eng::TypeRegistry& registry);
void InstallGameSystems(eng::Engine& engine);
