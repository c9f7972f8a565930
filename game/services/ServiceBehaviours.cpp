#include "services/ServiceBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/PluginManager.h"

void RegisterServiceBehaviours(eng::TypeRegistry& r) { r.Add<PluginManager>("PluginManager"); }
