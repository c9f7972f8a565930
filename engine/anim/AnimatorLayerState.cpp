/*
 * Runs the state machine of one layer. Advance moves the clock of the current state and, during a
 * fade, of the next one, completes the fade when its time is up, and then looks for a transition
 * to fire. SamplePose and CurrentMotion read the same clocks and fade weight, so bones and root
 * motion stay in step. Parameter values come from the caller, in the order of the controller's
 * parameters, and firing a transition clears triggers in that list.
 */
#include "engine/anim/AnimatorLayerState.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

// Ints are held as floats, so equality compares rounded values. Greater and less are strict: a
// value equal to the threshold fulfils neither.
bool Holds(const AnimatorController::Condition& c, float v) {
  switch (c.mode) {
    case Mode::Greater: return v > c.threshold;
    case Mode::Less: return v < c.threshold;
    case Mode::Equals: return std::lround(v) == std::lround(c.threshold);
    case Mode::NotEqual: return std::lround(v) != std::lround(c.threshold);
    case Mode::If: return v != 0.f;
    case Mode::IfNot: return v == 0.f;
  }
  return false;
}

// An index of -1, such as a blend's unset turn parameter, reads as 0.
float ParameterValue(const std::vector<float>& values, int index) {
  return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : 0.f;
}

}  // namespace

// Keeps a pointer to the controller, which must outlive this object, and needs a valid layer
// index.
AnimatorLayerState::AnimatorLayerState(const AnimatorController& controller, int layer)
    : controller_(&controller), layer_(layer), weight_(controller.layers()[static_cast<size_t>(layer)].defaultWeight) {
  current_.state = this->layer().defaultState;
}

// A loop counts whole cycles, so 2.5 seconds in a 1 second loop gives 2.5, while a state that does
// not loop stops at 1.
float AnimatorLayerState::NormalizedTime(const Instance& i, float seconds) const {
  const auto& s = StateOf(i);
  const float n = seconds / s.length;
  return s.loop ? n : std::clamp(n, 0.f, 1.f);
}

AnimatorStateInfo AnimatorLayerState::Info(const Instance& i) const {
  if (i.state < 0) return {};
  const auto& s = StateOf(i);
  return {s.name, layer().name, NormalizedTime(i, i.time), s.length, s.speed, s.loop};
}

// The clock is never wrapped, and the previous time is kept, because ExitTimeReached needs both to
// notice a crossing.
void AnimatorLayerState::Step(Instance& i, float dt) const {
  i.previousTime = i.time;
  i.time += dt * StateOf(i).speed;
}

void AnimatorLayerState::Advance(float dt, std::vector<float>& values) {
  Step(current_, dt);
  if (inTransition()) {
    Step(next_, dt);
    fadeElapsed_ += dt;
    // The next state takes over with its clock as it stands, so it carries on instead of
    // restarting. With a duration of 0.25 and steps of 0.125, this happens on the second step.
    if (fadeElapsed_ >= fadeDuration_) {
      current_ = next_;
      next_ = {};
    }
  }
  EvaluateTransitions(values);
}

// Any-state transitions first (they may interrupt a fade), then the current state's own, in file order.
void AnimatorLayerState::EvaluateTransitions(std::vector<float>& values) {
  for (const auto& t : layer().transitions) {
    if (t.from != -1) continue;
    // Without this test, a condition that stays true would start the same state again on every
    // step.
    if (!t.canTransitionToSelf && (t.to == current_.state || t.to == next_.state)) continue;
    // Returning after the first match limits a step to one transition, which makes file order the
    // priority.
    if (CanFire(t, values)) return Fire(t, values);
  }
  if (inTransition()) return;
  for (const auto& t : layer().transitions)
    if (t.from == current_.state && CanFire(t, values)) return Fire(t, values);
}

bool AnimatorLayerState::CanFire(const AnimatorController::Transition& t, const std::vector<float>& values) const {
  if (t.hasExitTime && !ExitTimeReached(t)) return false;
  return std::all_of(t.conditions.begin(), t.conditions.end(),
                     [&](const auto& c) { return Holds(c, ParameterValue(values, c.parameter)); });
}

// Looping states reach their exit time once per cycle, when the time crosses it.
bool AnimatorLayerState::ExitTimeReached(const AnimatorController::Transition& t) const {
  // For a loop with exit time 0.75, going from 0.7 to 0.8 crosses it. From 1.7 to 1.8 the floors
  // go from 0 to 1, so it crosses again; from 1.8 to 1.9 both are 1, so it does not.
  const auto& s = StateOf(current_);
  const float now = current_.time / s.length;
  // Once past its exit time, a state that does not loop stays there, so conditions may come true
  // later and still fire.
  if (!s.loop) return std::min(now, 1.f) >= t.exitTime;
  const float before = current_.previousTime / s.length;
  if (now < t.exitTime) return false;
  return before < t.exitTime || std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

// Uses up the triggers this transition tests, so that one SetTrigger does not fire it again. Other
// parameters keep their values.
void AnimatorLayerState::Fire(const AnimatorController::Transition& t, std::vector<float>& values) {
  for (const auto& c : t.conditions)
    if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == Type::Trigger)
      values[static_cast<size_t>(c.parameter)] = 0.f;
  CrossFade(t.to, t.duration, -INFINITY);
}

AnimatorLayerState::Instance AnimatorLayerState::Start(int state, float normalizedTime) const {
  Instance i;
  i.state = state;
  // An infinite time means that no start was asked for. Otherwise 0.5 in a 2 second state starts
  // at 1 second.
  if (std::isfinite(normalizedTime)) i.time = normalizedTime * layer().states[static_cast<size_t>(state)].length;
  // Equal times mean that starting a loop at 0.8 does not count as crossing an exit time of 0.75.
  i.previousTime = i.time;
  return i;
}

// A fade that starts during another continues from the target reached so far.
void AnimatorLayerState::CrossFade(int state, float duration, float normalizedTime) {
  if (inTransition()) {
    // Asking again for the state already being faded to leaves the fade running; restarting it
    // each time could keep it from ever finishing.
    if (state == next_.state && !std::isfinite(normalizedTime)) return;
    current_ = next_;
    next_ = {};
  }
  if (duration <= 0.f) return Play(state, normalizedTime);
  next_ = Start(state, normalizedTime);
  fadeDuration_ = duration;
  fadeElapsed_ = 0.f;
}

void AnimatorLayerState::Play(int state, float normalizedTime) {
  current_ = Start(state, normalizedTime);
  next_ = {};
}

void AnimatorLayerState::SampleInstance(const Instance& i, const std::vector<float>& values, BonePose& out,
                                        BonePose& scratch) const {
  const auto& s = StateOf(i);
  const auto& clips = controller_->clips();
  // Clips in a blend share this fraction, which keeps strides aligned: at 0.5, clips of 1 and 0.8
  // seconds are sampled at 0.5 and 0.4.
  const float phase = i.time / s.length;
  auto sample = [&](int clip, BonePose& into) {
    const AnimationClip& c = clips[static_cast<size_t>(clip)];
    c.Sample(phase * c.length(), into);
  };
  if (s.clip >= 0) return sample(s.clip, out);
  if (!s.blend) return;
  const auto& e = s.blend->entries;
  const float p = ParameterValue(values, s.blend->parameter);
  // Values beyond either end use the end clip alone, which also ensures that the search below
  // stops inside the list.
  if (p <= e.front().threshold) return sample(e.front().clip, out);
  if (p >= e.back().threshold) return sample(e.back().clip, out);
  size_t k = 1;
  while (e[k].threshold < p) ++k;
  // With thresholds 0, 0.5 and 1 and a value of 0.75, k is 2 and the last two clips mix at (0.75 -
  // 0.5) / 0.5 = 0.5.
  sample(e[k - 1].clip, out);
  scratch.Clear();
  sample(e[k].clip, scratch);
  out.BlendTowards(scratch, (p - e[k - 1].threshold) / (e[k].threshold - e[k - 1].threshold));
}

void AnimatorLayerState::SamplePose(const std::vector<float>& values, BonePose& out,
                                    std::vector<BonePose>& scratch) const {
  // Slot 0 serves blends inside a state and slot 1 holds the next state's pose. Both must match
  // the output's bone count, which the loop restores for poses left from earlier use.
  scratch.resize(2, BonePose(out.size()));
  for (auto& s : scratch)
    if (s.size() != out.size()) s = BonePose(out.size());
  out.Clear();
  SampleInstance(current_, values, out, scratch[0]);
  if (!inTransition()) return;
  scratch[1].Clear();
  SampleInstance(next_, values, scratch[1], scratch[0]);
  out.BlendTowards(scratch[1], fadeDuration_ > 0.f ? std::min(fadeElapsed_ / fadeDuration_, 1.f) : 1.f);
}

AnimatorLayerState::Motion AnimatorLayerState::InstanceMotion(const Instance& i,
                                                              const std::vector<float>& values) const {
  const auto& s = StateOf(i);
  Motion m;
  if (s.clip >= 0) {
    const AnimationClip& c = controller_->clips()[static_cast<size_t>(s.clip)];
    m.velocity = c.velocity();
    m.turnSpeed = c.turnSpeed();
  } else if (s.blend) {
    // Blend motion follows the parameters, not the clips' own velocities: forwardSpeed 2 at value
    // 0.5 moves 1 unit per second along z, before the state's speed is applied.
    m.velocity = {0.f, 0.f, s.blend->forwardSpeed * ParameterValue(values, s.blend->parameter)};
    m.turnSpeed = s.blend->turnSpeed * ParameterValue(values, s.blend->turnParameter);
  }
  m.velocity *= s.speed;
  m.turnSpeed *= s.speed;
  return m;
}

AnimatorLayerState::Motion AnimatorLayerState::CurrentMotion(const std::vector<float>& values) const {
  Motion m = InstanceMotion(current_, values);
  if (!inTransition()) return m;
  const Motion n = InstanceMotion(next_, values);
  // The same weight as in SamplePose, so the body's travel shifts to the new state at the rate the
  // bones do.
  const float w = fadeDuration_ > 0.f ? std::min(fadeElapsed_ / fadeDuration_, 1.f) : 1.f;
  return {glm::mix(m.velocity, n.velocity, w), glm::mix(m.turnSpeed, n.turnSpeed, w)};
}

}  // namespace eng
