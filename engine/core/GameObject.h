#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/CallArg.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Transform.h"

namespace eng {

class World;
struct TypeInfo;

// A scene object: name, tag, layer, active flag, one Transform and a list of components.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  bool destroyPending() const { return destroyPending_; }
  // The scene this object belongs to (0 = kept across loads).
  int sceneHandle() const { return sceneHandle_; }

  // Components. Like objects, a component asked to go stays visible until the end of the frame.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(std::type_index type);
  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;

  // Calls the named reflected method on every behaviour of this object that has it.
  // Returns how many received it.
  int SendMessage(std::string_view method, const CallArg& arg = {});

 private:
  friend class World;
  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool freeing_ = false;  // in a destroy pass: its callbacks are running or done
  bool constructing_ = false;
  int sceneHandle_ = 0;
  size_t index_ = 0;  // position in the world's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // GetComponent<T> answers (absent ones too), dropped whenever components_ changes.
  mutable std::vector<std::pair<const std::type_info*, void*>> lookups_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

template <class T>
T* GameObject::GetComponent() const {
  // Screens ask the same few types of every element every frame; a miss costs a walk of dynamic casts.
  const std::type_info* key = &typeid(T);
  for (const auto& [type, found] : lookups_)
    if (type == key) return static_cast<T*>(found);
  T* result = nullptr;
  for (const auto& c : components_)
    if ((result = dynamic_cast<T*>(c.get()))) break;
  lookups_.emplace_back(key, static_cast<void*>(result));
  return result;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::type_index(typeid(T))));
}

}  // namespace eng
