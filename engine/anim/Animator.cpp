/*
 * Plays a controller on a hierarchy of bones: parameter values and state requests steer the
 * layers, and the layers' blended pose is written to the transforms. The animation system holds a
 * raw pointer to each registered animator and calls Advance, then DeliverRootMotion. Advance
 * leaves the frame's motion in two delta fields, which the delivery step either offers to sibling
 * behaviours or applies to the object. Parameter values, layer states and bone bindings are
 * parallel to the controller's own lists, so they are rebuilt together whenever the controller
 * changes.
 */
#include "engine/core/Guarded.h"
#include "engine/anim/Animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/AnimatorError.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

using Type = AnimatorController::ParameterType;

void Animator::Describe(ClassBuilder<Animator>& c) {
  c.Field("controller", &Animator::controllerName_)
      .Field("applyRootMotion", &Animator::applyRootMotion_)
      .Field("speed", &Animator::speed_);
}

// Goes through setEnabled and enabled() instead of a member pointer as in Describe, so loading a
// scene takes the same path as a call from code.
void Animator::AddEnabledField(TypeInfo& info) {
  info.fields.push_back(
      FieldInfo{"enabled",
                [](Component& c, const nlohmann::json& j, LoadContext&) {
                  if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
                  static_cast<Animator&>(c).setEnabled(j.get<bool>());
                },
                [](const Component& c) { return nlohmann::json(static_cast<const Animator&>(c).enabled()); }});
}

void Animator::Awake() {
  // The flag keeps a repeated Awake from adding a second entry, which would advance this animator
  // twice per frame.
  if (auto* system = engine().GetSystem<AnimationSystem>(); system && !registered_) {
    system->Register(*this);
    registered_ = true;
  }
  EnsureController();
}

// The system keeps a plain pointer, so it must be told before this object goes away.
void Animator::OnRemoved() {
  if (!registered_) return;
  if (auto* system = engine().GetSystem<AnimationSystem>()) system->Unregister(*this);
  registered_ = false;
}

// The scene names the controller; it is read on first need, so a behaviour that wakes earlier can use it.
void Animator::EnsureController() {
  if (resolved_) return;
  // Set before loading, so a controller that fails to load is tried and logged once instead of on
  // every frame.
  resolved_ = true;
  if (!controllerName_.name.empty()) setRuntimeController(controllerName_.name);
}

const AnimatorController* Animator::runtimeController() const { return controller_.get(); }

// On failure the error is logged and the current controller is dropped as well, leaving none set
// and an empty name.
bool Animator::setRuntimeController(std::string_view name) {
  std::shared_ptr<const AnimatorController> c;
  try {
    auto* system = engine().GetSystem<AnimationSystem>();
    c = system ? system->LoadController(name) : AnimatorControllerLoader::Load(engine().resources(), name);
  } catch (const AnimatorError& e) {
    spdlog::error("Animator on \"{}\": {}", gameObject().name(), e.what());
  }
  // `name` may view controllerName_.name itself, as it does from EnsureController, so a full copy
  // is built before the assignment.
  controllerName_.name = c ? std::string(name) : std::string();
  setRuntimeController(std::move(c));
  return controller_ != nullptr;
}

void Animator::setRuntimeController(std::shared_ptr<const AnimatorController> controller) {
  resolved_ = true;
  // Passing null saves the values but does not use them, and the next call finds no controller and
  // leaves them alone, so they survive a gap between two controllers.
  if (controller_) {
    carried_.clear();
    for (size_t i = 0; i < values_.size(); ++i) carried_.emplace_back(controller_->parameters()[i].name, values_[i]);
  }
  controller_ = std::move(controller);
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) {
    auto kept = std::find_if(carried_.begin(), carried_.end(), [&](const auto& c) { return c.first == p.name; });
    values_.push_back(kept != carried_.end() ? kept->second : p.defaultValue);
  }
  for (size_t l = 0; l < controller_->layers().size(); ++l) layers_.emplace_back(*controller_, static_cast<int>(l));
  Bind();
}

// The key is remembered for this animator, so a bad call made every frame logs one line. Callers
// prefix their keys to keep different complaints about the same name apart.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  if (warned_.insert(key).second) spdlog::warn("Animator on \"{}\": {}", gameObject().name(), message);
}

// Gives the index into values_, or -1 with a warning when the controller or name is absent or the
// type differs. Writes are then dropped and reads give 0.
int Animator::ParameterIndex(std::string_view name, Type type) const {
  if (!controller_) {
    WarnOnce("controller", "no animator controller is set");
    return -1;
  }
  const int i = controller_->FindParameter(name);
  if (i < 0) {
    WarnOnce("parameter " + std::string(name), "no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  const Type actual = controller_->parameters()[static_cast<size_t>(i)].type;
  if (actual != type) {
    WarnOnce("kind " + std::string(name), "parameter \"" + std::string(name) + "\" is of another kind");
    return -1;
  }
  return i;
}

void Animator::SetValue(std::string_view name, Type type, float value) {
  EnsureController();
  if (const int i = ParameterIndex(name, type); i >= 0) values_[static_cast<size_t>(i)] = value;
}

float Animator::GetValue(std::string_view name, Type type) const {
  const int i = ParameterIndex(name, type);
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}

void Animator::SetFloat(std::string_view name, float value) { SetValue(name, Type::Float, value); }
// Every kind of parameter shares one float array, so integers are exact only up to 16777216 in
// magnitude.
void Animator::SetInteger(std::string_view name, int value) { SetValue(name, Type::Int, static_cast<float>(value)); }
void Animator::SetBool(std::string_view name, bool value) { SetValue(name, Type::Bool, value ? 1.f : 0.f); }
void Animator::SetTrigger(std::string_view name) { SetValue(name, Type::Trigger, 1.f); }
void Animator::ResetTrigger(std::string_view name) { SetValue(name, Type::Trigger, 0.f); }
float Animator::GetFloat(std::string_view name) const { return GetValue(name, Type::Float); }
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(std::lround(GetValue(name, Type::Int)));
}
bool Animator::GetBool(std::string_view name) const { return GetValue(name, Type::Bool) != 0.f; }
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// A negative layer means the layer that holds the state. The test on `s` has to come before
// layers_ is indexed, since `l` may not name a real layer.
void Animator::Request(std::string_view state, int layer, float duration, float normalizedTime, bool fade) {
  EnsureController();
  if (!controller_) return WarnOnce("controller", "no animator controller is set");
  const int l = layer < 0 ? controller_->FindLayerOfState(state) : layer;
  const int s = controller_->FindState(l, state);
  if (s < 0) return WarnOnce("state " + std::string(state), "no state \"" + std::string(state) + "\"");
  auto& ls = layers_[static_cast<size_t>(l)];
  if (fade)
    ls.CrossFade(s, duration, normalizedTime);
  else
    ls.Play(s, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
  Request(state, layer, duration, normalizedTime, true);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Request(state, layer, 0.f, normalizedTime, false);
}

// Null for an index out of range, which the queries above turn into a default info, false or 0.
const AnimatorLayerState* Animator::LayerAt(int layer) const {
  return layer >= 0 && layer < layerCount() ? &layers_[static_cast<size_t>(layer)] : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const auto* l = LayerAt(layer);
  return l ? l->currentInfo() : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const auto* l = LayerAt(layer);
  return l ? l->nextInfo() : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  const auto* l = LayerAt(layer);
  return l && l->inTransition();
}

int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureController();
  if (layer >= 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].setWeight(std::clamp(weight, 0.f, 1.f));
}

float Animator::GetLayerWeight(int layer) const {
  const auto* l = LayerAt(layer);
  return l ? l->weight() : 0.f;
}

// Reading has a side effect during delivery: it claims the motion, so DeliverRootMotion won't move
// the object itself. Outside delivery it is a plain read.
glm::vec3 Animator::deltaPosition() const {
  if (delivering_) motionClaimed_ = true;
  return deltaPosition_;
}

glm::quat Animator::deltaRotation() const {
  if (delivering_) motionClaimed_ = true;
  return deltaRotation_;
}

namespace {

// Searches depth first and leaves out the root itself. When names repeat, the first match in that
// order wins, so a match deep under the first child beats the second child.
Transform* FindBelow(Transform& root, std::string_view name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* t = FindBelow(*child, name)) return t;
  }
  return nullptr;
}

}  // namespace

Animator::Binding Animator::BindBone(const std::string& name) {
  auto it = rest_.find(name);
  // The rest pose is taken once and reused while the bone lives. Reading it again after a
  // controller change would take an animated pose as the rest and add offsets on top. Bones not
  // found are not stored, so the next Bind looks for them again.
  if (it != rest_.end() && it->second.bone) return it->second;
  Binding b;
  if (Transform* t = FindBelow(transform(), name)) {
    b.bone = Ref<Transform>(t, t->lifeToken());
    b.restRotation = t->localRotation();
    b.restPosition = t->localPosition();
    rest_[name] = b;
  }
  return b;
}

// Bindings and poses use the order of the controller's bone list, so one index serves all of them.
// A missing bone keeps an empty slot to hold that order.
void Animator::Bind() {
  bindings_.clear();
  for (const auto& name : controller_->bones()) bindings_.push_back(BindBone(name));
  pose_ = BonePose(bindings_.size());
  layerPose_ = BonePose(bindings_.size());
  scratch_.clear();
}

Transform* Animator::boundBone(std::string_view name) const {
  if (!controller_) return nullptr;
  const auto& bones = controller_->bones();
  auto it = std::find(bones.begin(), bones.end(), name);
  return it == bones.end() ? nullptr : bindings_[static_cast<size_t>(it - bones.begin())].bone.get();
}

void Animator::Advance(float dt) {
  EnsureController();
  // Cleared before the early return, so an animator without a controller reports no motion instead
  // of the last frame's.
  deltaPosition_ = glm::vec3(0.f);
  deltaRotation_ = glm::quat(1.f, 0.f, 0.f, 0.f);
  if (!controller_) return;
  const float step = dt * speed_;
  // The layers move first, because both the pose and the root motion are read from their new
  // state.
  for (auto& l : layers_) l.Advance(step, values_);
  ApplyPose();
  ComputeRootMotion(step);
}

// Layers stack in order; the base layer always counts fully, so its weight does not fade the body out.
void Animator::ApplyPose() {
  pose_.Clear();
  for (size_t i = 0; i < layers_.size(); ++i) {
    layers_[i].SamplePose(values_, layerPose_, scratch_);
    pose_.Overlay(layerPose_, i == 0 ? 1.f : layers_[i].weight());
  }
  for (size_t i = 0; i < bindings_.size(); ++i) {
    Transform* bone = bindings_[i].bone.get();
    if (!bone) continue;
    // Offsets are applied to the stored rest pose, not to the current one, so they don't build up
    // from frame to frame. A zero offset puts the bone back at rest.
    bone->setLocalRotation(bindings_[i].restRotation * pose_[i].rotation);
    bone->setLocalPosition(bindings_[i].restPosition + pose_[i].position);
  }
}

void Animator::ComputeRootMotion(float step) {
  // Only the base layer moves the object, and the controller must have at least one layer for
  // front() to be valid.
  const AnimatorLayerState::Motion m = layers_.front().CurrentMotion(values_);
  // The clip's velocity is local, so it is turned to the object's facing. A velocity of 2 along z
  // with a step of 0.02 moves it 0.04 forward.
  deltaPosition_ = transform().rotation() * (m.velocity * step);
  deltaRotation_ = glm::angleAxis(glm::radians(m.turnSpeed * step), glm::vec3(0.f, 1.f, 0.f));
}

// Behaviours that read the motion in OnAnimatorMove own it; otherwise applyRootMotion moves the object.
// Only classes that override the hook are called, and only those present when the delivery starts
// (a handler may add components; they hear from the next step on).
void Animator::DeliverRootMotion() {
  motionClaimed_ = false;
  delivering_ = true;
  const auto& components = gameObject().components();
  const size_t present = components.size();
  // The second bound covers a handler that removes components. The list is indexed afresh each
  // round because a handler that adds one may move its storage.
  for (size_t i = 0; i < present && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c == this || !c->typeInfo() || !c->typeInfo()->hasAnimatorMove) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->isActiveAndEnabled()) Guarded(*b, "OnAnimatorMove", [&] { b->OnAnimatorMove(); });
  }
  delivering_ = false;
  if (motionClaimed_ || !applyRootMotion_) return;
  Transform& t = transform();
  t.setPosition(t.position() + deltaPosition_);
  // The turn is multiplied on the left, so it goes around the world's up axis even when the object
  // is tilted.
  t.setRotation(deltaRotation_ * t.rotation());
}

}  // namespace eng
