#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineSystem.h"

namespace eng {

class Animator;
class AnimatorController;
class Engine;

// Advances every live animator once per frame in scaled time (a time scale of 0 holds them), hands out
// root motion, and caches controller assets by name.
class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  const char* name() const override { return "Animation"; }

  void OnAnimate(float dt) override;

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  size_t animatorCount() const;

  // Cached by name; throws AnimatorError when the asset is absent or malformed.
  std::shared_ptr<const AnimatorController> LoadController(std::string_view name);

 private:
  Engine& engine_;
  std::vector<Animator*> animators_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace eng
