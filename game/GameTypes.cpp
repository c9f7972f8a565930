#include "GameTypes.h"

#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "render/RenderBehaviours.h"
#include "state/StateBehaviours.h"

void RegisterGameTypes(eng::TypeRegistry& registry) {
  eng::RegisterPlatformTypes(registry);
  RegisterRenderBehaviours(registry);
  RegisterStateBehaviours(registry);
}

void InstallGameSystems(eng::Engine& engine) { eng::InstallPlatformSystems(engine); }
