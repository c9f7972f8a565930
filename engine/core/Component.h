#pragma once

#include <memory>
#include <string>

#include "engine/core/LifeToken.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Engine;
struct TypeInfo;

// Anything attached to a GameObject. Behaviours add the engine callbacks.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  World& world() const;
  Engine& engine() const;

  const TypeInfo* typeInfo() const { return type_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  bool destroyPending() const { return destroyPending_; }
  // A callback of this component threw (see Guarded).
  bool faulted() const { return faulted_; }

 protected:
  // Called by the world just before the component is freed (also when its object goes).
  virtual void OnRemoved() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  bool destroyPending_ = false;
  bool faulted_ = false;
};

}  // namespace eng
