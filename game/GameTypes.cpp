#include "GameTypes.h"

#include "audio/AudioBehaviours.h"
#include "enemies/EnemyBehaviours.h"
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/net/Http.h"
#include "engine/reflect/TypeRegistry.h"
#include "hero/HeroBehaviours.h"
#include "levels/LevelBehaviours.h"
#include "render/RenderBehaviours.h"
#include "screens/ScreenBehaviours.h"
#include "sdk/Services.h"
#include "services/Localization/LanguageInstaller.h"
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
  RegisterEnemyBehaviours(registry);
  RegisterServiceBehaviours(registry);
}

// Thugs pass through one another (the navigation crowd keeps them apart): their bodies and limb volumes
// never meet, so no thug's blow counts on another and a crowd around the hero costs no pair tests.
void InstallGameSystems(eng::Engine& engine) {
  eng::InstallPlatformSystems(engine);
  eng::InstallHttp(engine);
  sdk::InstallServices(engine);
  LanguageInstaller::Install(engine);
  const int enemy = eng::Layers::NameToLayer("Enemy").value_or(0);
  eng::Physics::IgnoreLayerCollision(engine, enemy, enemy);
}
