#include "render/RenderBehaviours.h"

#include "engine/reflect/TypeRegistry.h"

void RegisterRenderBehaviours(eng::TypeRegistry& /*registry*/) {}
