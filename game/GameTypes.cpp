#include "GameTypes.h"

#include "audio/AudioBehaviours.h"
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/net/Http.h"
#include "engine/reflect/TypeRegistry.h"
#include "hero/HeroBehaviours.h"
#include "levels/LevelBehaviours.h"
#include "render/RenderBehaviours.h"
#include "screens/ScreenBehaviours.h"
#include "sdk/Services.h"
#include "services/ServiceBehaviours.h"
#include "state/StateBehaviours.h"

void RegisterGameTypes(eng::TypeRegistry& registry) {
  eng::RegisterPlatformTypes(registry);
  RegisterRenderBehaviours(registry);
  RegisterStateBehaviours(registry);
  RegisterScreenBehaviours(registry);
  RegisterLevelBehaviours(registry);
  RegisterAudioBehaviours(registry);
  RegisterHeroBehaviours(registry);
  RegisterServiceBehaviours(registry);
}

void InstallGameSystems(eng::Engine& engine) {
  eng::InstallPlatformSystems(engine);
  eng::InstallHttp(engine);
  sdk::InstallServices(engine);
}
