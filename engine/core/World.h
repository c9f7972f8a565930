#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LifeToken.h"

namespace eng {

class Behaviour;
class Component;
class Engine;
class GameObject;
class Scheduler;
class TypeRegistry;
struct TypeInfo;

// Owns every live GameObject and runs the behaviour lifecycle: creation, enable/disable, set-up,
// the three ticks and deferred destruction.
class World {
 public:
  World(Engine& engine, TypeRegistry& types, Scheduler& scheduler);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  Engine& engine() const { return engine_; }
  const TypeRegistry& types() const { return types_; }

  // A new root object in the current scene. Active unless told otherwise; components added while
  // `constructing` get no callbacks until FinishConstruction.
  GameObject* CreateObject(std::string name, bool constructing = false);
  void FinishConstruction(GameObject& root);
  Component* AddComponent(GameObject& go, const TypeInfo& type);

  // Activation follows the hierarchy; callbacks run for every object whose state changes.
  void RefreshActive(GameObject& go);
  void SetEnabled(Behaviour& b, bool enabled);

  // Deferred to the end of the frame (or after `delay` seconds of scaled time).
  void Destroy(GameObject& go, float delay = 0.f);
  void Destroy(Component& c, float delay = 0.f);
  // Frees everything asked for, now. Returns how many objects went.
  int FlushDestroys();
  // Scene unload: every object of that scene goes now (callbacks run).
  void DestroyScene(int sceneHandle);
  void DestroyAll();
  // Drops a half-built object tree that never got callbacks (a scene or prefab that failed to load).
  void DiscardConstructing(GameObject& root);

  // A component's callback threw: logged once, and a behaviour is disabled with its scheduled calls
  // and routines cancelled, so the rest of the frame and the game go on.
  void ReportFault(Component& c, std::string_view callback, std::string_view what);
  // "Root/Child/Object": where an object sits, for messages.
  static std::string PathOf(const GameObject& go);

  // Frame phases.
  void RunPendingStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();

  // Lookups over active objects, in creation order; an object asked to go is found until
  // the end of the frame.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Any object of that name, active or not (automation and tests).
  GameObject* FindAny(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  int currentSceneHandle() const { return currentScene_; }
  void setCurrentSceneHandle(int h) { currentScene_ = h; }
  void MarkPersistent(GameObject& go);

  // Objects that appear in the scene's lists in creation order.
  size_t objectCount() const { return objects_.size(); }

 private:
  void Propagate(GameObject& go, bool parentActive);
  void BecameActive(GameObject& go);
  void BecameInactive(GameObject& go);
  void Awaken(Behaviour& b);
  void Enable(Behaviour& b);
  void Disable(Behaviour& b);
  void QueueStart(Behaviour& b);
  void CollectSubtree(GameObject& go, std::vector<GameObject*>& out);
  void FreeComponent(GameObject& go, Component& c);
  void FreeObject(GameObject& go);
  void RemoveFromTicks(Behaviour& b);
  int FlushOnce();
  void FreePendingComponents();
  std::vector<GameObject*> MarkDoomed(const std::vector<GameObject*>& roots);
  template <class F>
  void Tick(std::vector<Behaviour*>& list, std::string_view callback, F&& call);
  void CompactTicks();
  void ProcessDelayedDestroys();

  struct DelayedDestroy {
    double due;
    std::shared_ptr<LifeToken> life;
    GameObject* object;
    Component* component;
  };

  Engine& engine_;
  TypeRegistry& types_;
  Scheduler& scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> updaters_, fixedUpdaters_, lateUpdaters_;
  bool ticksDirty_ = false;
  std::vector<Behaviour*> pendingStart_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<DelayedDestroy> delayed_;
  int currentScene_ = 1;
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {

template <class T>
T* World::FindObjectOfType() const {
  for (const auto& go : objects_)
    if (go->activeInHierarchy())
      if (T* t = go->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> out;
  for (const auto& go : objects_)
    if (go->activeInHierarchy())
      for (T* t : go->GetComponents<T>()) out.push_back(t);
  return out;
}

}  // namespace eng
