#include "GameTypes.h"

#include "engine/app/Engine.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterGameTypes(eng::TypeRegistry& /*registry*/) {}

void InstallGameSystems(eng::Engine& /*engine*/) {}
