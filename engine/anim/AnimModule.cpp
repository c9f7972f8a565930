/*
 * Registers the Animator component type and adds an AnimationSystem to an engine unless it already
 * has one, so a second install changes nothing.
 */
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"

namespace eng {

void RegisterAnimTypes(TypeRegistry& registry) { Animator::AddEnabledField(registry.Add<Animator>("Animator")); }

void InstallAnim(Engine& engine) {
  if (!engine.GetSystem<AnimationSystem>()) engine.AddSystem(std::make_unique<AnimationSystem>(engine));
}

}  // namespace eng
