#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/BonePose.h"

namespace eng {

// The running state machine of one controller layer: the current state, the cross-fade target, the
// layer weight, transition checks and pose sampling.
class AnimatorLayerState {
 public:
  struct Instance {
    int state = -1;
    float time = 0.f;  // seconds into the state
    float previousTime = 0.f;
  };
  // Root motion rates of the layer right now, in the character's own space.
  struct Motion {
    glm::vec3 velocity{0.f};
    float turnSpeed = 0.f;  // degrees per second about +Y
  };

  AnimatorLayerState(const AnimatorController& controller, int layer);

  // Time moves by dt (already scaled by the animator speed), fades progress, transitions are checked.
  void Advance(float dt, std::vector<float>& values);
  void CrossFade(int state, float duration, float normalizedTime);
  void Play(int state, float normalizedTime);

  bool inTransition() const { return next_.state >= 0; }
  float weight() const { return weight_; }
  void setWeight(float w) { weight_ = w; }
  AnimatorStateInfo currentInfo() const { return Info(current_); }
  AnimatorStateInfo nextInfo() const { return Info(next_); }

  void SamplePose(const std::vector<float>& values, BonePose& out, std::vector<BonePose>& scratch) const;
  Motion CurrentMotion(const std::vector<float>& values) const;

 private:
  const AnimatorController::Layer& layer() const { return controller_->layers()[static_cast<size_t>(layer_)]; }
  const AnimatorController::State& StateOf(const Instance& i) const {
    return layer().states[static_cast<size_t>(i.state)];
  }
  float NormalizedTime(const Instance& i, float seconds) const;
  AnimatorStateInfo Info(const Instance& i) const;
  void Step(Instance& i, float dt) const;
  void EvaluateTransitions(std::vector<float>& values);
  bool CanFire(const AnimatorController::Transition& t, const std::vector<float>& values) const;
  bool ExitTimeReached(const AnimatorController::Transition& t) const;
  void Fire(const AnimatorController::Transition& t, std::vector<float>& values);
  void SampleInstance(const Instance& i, const std::vector<float>& values, BonePose& out, BonePose& scratch) const;
  Motion InstanceMotion(const Instance& i, const std::vector<float>& values) const;
  Instance Start(int state, float normalizedTime) const;

  const AnimatorController* controller_;
  int layer_;
  float weight_;
  Instance current_;
  Instance next_;
  float fadeDuration_ = 0.f;
  float fadeElapsed_ = 0.f;
};

}  // namespace eng
