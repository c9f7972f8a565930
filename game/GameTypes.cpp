#include "GameTypes.h"

#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "render/RenderBehaviours.h"

void RegisterGameTypes(eng::TypeRegistry& registry) {
  eng::RegisterPlatformTypes(registry);
  RegisterRenderBehaviours(registry);
}

void InstallGameSystems(eng::Engine& engine) { eng::InstallPlatformSystems(engine); }
