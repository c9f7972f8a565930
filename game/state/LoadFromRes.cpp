/*
 * Loads a prefab by name after a fixed delay and places it at a fixed spot in the level.
 */
#include "state/LoadFromRes.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

void LoadFromRes::Start() { Invoke("Load", 4.f); }

void LoadFromRes::Load() {
  try {
    const eng::Prefab props = resources().LoadPrefab("StreetProps");
    // glm takes w first, so this quaternion means no rotation.
    Instantiate(props, {-167.9558f, 45.87109f, -80.95264f}, glm::quat(1, 0, 0, 0));
  } catch (const eng::SceneError& e) {
    // A prefab that fails to load is logged, and the level goes on without it.
    spdlog::error("LoadFromRes: {}", e.what());
  }
}

void LoadFromRes::Describe(eng::ClassBuilder<LoadFromRes>& c) { c.Method("Load", &LoadFromRes::Load); }
