#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/tween/Tweens.h"

namespace eng {

// The tween library has no component classes: behaviours call engine/tween/Tween.h.
void RegisterTweenTypes(TypeRegistry& /*registry*/) {}

void InstallTweens(Engine& engine) { engine.AddSystem(std::make_unique<Tweens>()); }

}  // namespace eng
