/*
 * Carries out the scene object operations that lean on the world or on reflected type data.
 * Activation and component creation are handed to the world, while name lookup and SendMessage
 * walk the object's own component list. Handlers run through Guarded, so an ordinary exception in
 * one does not keep the others from the message.
 */
#include "engine/core/Guarded.h"
#include "engine/core/GameObject.h"

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { life_->alive = false; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshActive(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) { return world_->AddComponent(*this, type); }

Component* GameObject::AddComponent(std::type_index type) { return AddComponent(world_->types().Of(type)); }

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->typeInfo() && c->typeInfo()->name == typeName) return c.get();
  return nullptr;
}

int GameObject::SendMessage(std::string_view method, const CallArg& arg) {
  int received = 0;
  // Index loop: a handler may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending() || !c->typeInfo()) continue;
    const MethodInfo* m = c->typeInfo()->FindMethod(method);
    if (!m) continue;
    // A method without a parameter accepts whatever was sent; otherwise the kinds must match, so
    // an Int method sent a string is skipped and not counted.
    const bool fits = (m->arg == ArgKind::None) || (m->arg == ArgKind::String && std::holds_alternative<std::string>(arg)) ||
                      (m->arg == ArgKind::Int && std::holds_alternative<int>(arg));
    if (!fits) {
      spdlog::warn("SendMessage \"{}\" to \"{}\": argument does not fit", method, name_);
      continue;
    }
    Guarded(*c, m->name, [&] { m->call(*c, arg); });
    // Counts deliveries, so a handler that threw is included.
    ++received;
  }
  return received;
}

}  // namespace eng
