#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerName.h"
#include "engine/anim/AnimatorLayerState.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/BonePose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

struct TypeInfo;

// Plays an animator controller on its object: parameters, state machine per layer, cross-fades, bone
// poses on the named bones below it, and root motion. Advanced by the AnimationSystem each frame.
class Animator : public Behaviour {
 public:
  static void Describe(ClassBuilder<Animator>& c);
  // The "enabled" scene field, which the plain component key also sets.
  static void AddEnabledField(TypeInfo& info);

  void Awake() override;

  // Controller. A name that is not an animator controller leaves the animator without one (logged).
  const AnimatorController* runtimeController() const;
  bool setRuntimeController(std::string_view name);
  void setRuntimeController(std::shared_ptr<const AnimatorController> controller);

  // Parameters. Unknown names and kind mismatches are ignored (logged once per name); getters read 0.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // States. Layer -1 picks the first layer with that state; an unknown state keeps the current one.
  void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = -INFINITY);
  void Play(std::string_view state, int layer = -1, float normalizedTime = -INFINITY);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }
  bool applyRootMotion() const { return applyRootMotion_; }
  void setApplyRootMotion(bool on) { applyRootMotion_ = on; }

  // This step's root motion in world space. Reading it inside OnAnimatorMove claims the motion, so the
  // animator does not also apply it to the transform.
  glm::vec3 deltaPosition() const;
  glm::quat deltaRotation() const;
  // The bone a controller bone name is bound to, or nullptr.
  Transform* boundBone(std::string_view name) const;

  // One animation step (scaled time); then root motion goes to OnAnimatorMove or the transform.
  void Advance(float dt);
  void DeliverRootMotion();

 protected:
  void OnRemoved() override;

 private:
  struct Binding {
    Ref<Transform> bone;
    glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 restPosition{0.f};
  };

  void EnsureController();
  int ParameterIndex(std::string_view name, AnimatorController::ParameterType type) const;
  void SetValue(std::string_view name, AnimatorController::ParameterType type, float value);
  float GetValue(std::string_view name, AnimatorController::ParameterType type) const;
  void Request(std::string_view state, int layer, float duration, float normalizedTime, bool fade);
  void WarnOnce(const std::string& key, const std::string& message) const;
  void Bind();
  Binding BindBone(const std::string& name);
  void ApplyPose();
  void ComputeRootMotion(float dt);
  const AnimatorLayerState* LayerAt(int layer) const;

  AnimatorControllerName controllerName_;
  bool applyRootMotion_ = false;
  float speed_ = 1.f;

  bool resolved_ = false;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;
  std::vector<std::pair<std::string, float>> carried_;  // values kept while no controller is set
  std::vector<AnimatorLayerState> layers_;
  std::vector<Binding> bindings_;
  std::unordered_map<std::string, Binding> rest_;  // first-seen rest pose per bone, across controller swaps
  BonePose pose_, layerPose_;
  std::vector<BonePose> scratch_;
  glm::vec3 deltaPosition_{0.f};
  glm::quat deltaRotation_{1.f, 0.f, 0.f, 0.f};
  mutable bool motionClaimed_ = false;
  bool delivering_ = false;
  mutable std::set<std::string> warned_;
  bool registered_ = false;
};

}  // namespace eng
