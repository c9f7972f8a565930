/*
 * Makes the physics components known to the type registry by name and gives an engine its
 * PhysicsSystem.
 */
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Add<Rigidbody>("Rigidbody");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<SphereCollider>("SphereCollider");
  registry.Add<CapsuleCollider>("CapsuleCollider");
  registry.Add<MeshCollider>("MeshCollider");
}

// A repeated call changes nothing, so an existing system keeps its world and the colliders
// registered in it.
void InstallPhysics(Engine& engine) {
  if (!engine.GetSystem<PhysicsSystem>()) engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
}

}  // namespace eng
