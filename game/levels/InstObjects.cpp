/*
 * Spawns a drum at this object's position on a repeating timer.
 */
#include "levels/InstObjects.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

void InstObjects::Start() { InvokeRepeating("InstObj", 0.f, 4.f); }

// A build without the drum asset spawns nothing.
void InstObjects::InstObj() {
  if (!resources().HasPrefab("Oildrum")) return;
  // The quaternion takes w first, so this is the identity: drums ignore the spawner's rotation.
  Instantiate(resources().LoadPrefab("Oildrum"), transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

void InstObjects::Describe(eng::ClassBuilder<InstObjects>& c) { c.Method("InstObj", &InstObjects::InstObj); }
