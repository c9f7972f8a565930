/*
 * Registers the navigation components and adds the navigation system to an engine.
 */
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/nav/NavSystem.h"

namespace eng {

void RegisterNavTypes(TypeRegistry& registry) {
  NavMeshAgent::AddDestinationField(registry.Add<NavMeshAgent>("NavMeshAgent"));
  registry.Add<NavMeshSettings>("NavMeshSettings");
  registry.Add<NavMeshWalkable>("NavMeshWalkable");
}

void InstallNav(Engine& engine) {
  // A repeated call keeps the existing system, along with its mesh and bake options.
  if (!engine.GetSystem<NavSystem>()) engine.AddSystem(std::make_unique<NavSystem>(engine));
}

}  // namespace eng
