#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/app/Engine.h"

namespace eng {

void AnimationSystem::OnAnimate(float dt) {
  // By index: an OnAnimatorMove may wake a new animator, which appends.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(dt);
    a->DeliverRootMotion();
  }
  std::erase(animators_, nullptr);
}

void AnimationSystem::Register(Animator& animator) { animators_.push_back(&animator); }

// Leaves a hole so a removal during OnAnimate does not shift the walk.
void AnimationSystem::Unregister(Animator& animator) {
  std::replace(animators_.begin(), animators_.end(), &animator, static_cast<Animator*>(nullptr));
}

size_t AnimationSystem::animatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(std::string_view name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  auto c = AnimatorControllerLoader::Load(engine_.resources(), name);
  controllers_.emplace(std::string(name), c);
  return c;
}

}  // namespace eng
