#pragma once

namespace eng {
class TypeRegistry;
}

// Registers the services layer's behaviours with the scene loader.
void RegisterServiceBehaviours(eng::TypeRegistry& registry);
