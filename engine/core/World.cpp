/*
 * Owns the scene objects and drives the life of their behaviours: Awake and OnEnable when an
 * object becomes active, Start from a queue, the update ticks, then OnDisable and OnDestroy.
 * Active state flows down the hierarchy through Propagate, which fires the matching callbacks on a
 * change. Destroy only marks and queues; FlushDestroys later runs the last callbacks and frees
 * memory, so pointers to a destroyed object stay usable until that flush. Callbacks may create,
 * destroy or re-parent objects, hence the index loops, swapped lists and repeated flag checks.
 * Behaviour callbacks go through Guarded, which reports a throw to ReportFault.
 */
#include "engine/core/World.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/app/Engine.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/schedule/Scheduler.h"

namespace eng {

namespace {
int DepthOf(const GameObject& go) {
  int depth = 0;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) ++depth;
  return depth;
}
}  // namespace

World::World(Engine& engine, TypeRegistry& types, Scheduler& scheduler)
    : engine_(engine), types_(types), scheduler_(scheduler) {}

World::~World() { DestroyAll(); }

// While constructing is set, Propagate skips the object, so no callback runs on a half-built tree;
// FinishConstruction releases it.
GameObject* World::CreateObject(std::string name, bool constructing) {
  auto go = std::make_unique<GameObject>(*this, std::move(name));
  go->constructing_ = constructing;
  go->sceneHandle_ = currentScene_;
  go->index_ = objects_.size();
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  if (!constructing) RefreshActive(*raw);
  return raw;
}

void World::FinishConstruction(GameObject& root) {
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  // All flags are cleared before the refresh, because Propagate stops at a node still under
  // construction and would miss what lies below it.
  for (GameObject* go : all) go->constructing_ = false;
  RefreshActive(root);
}

Component* World::AddComponent(GameObject& go, const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  c->owner_ = &go;
  c->type_ = &type;
  Component* raw = c.get();
  go.components_.push_back(std::move(c));
  // Cached lookups include misses, which the new component may now answer.
  go.lookups_.clear();
  if (!type.isBehaviour) return raw;
  auto& b = static_cast<Behaviour&>(*raw);
  if (type.hasUpdate) updaters_.push_back(&b);
  if (type.hasFixedUpdate) fixedUpdaters_.push_back(&b);
  if (type.hasLateUpdate) lateUpdaters_.push_back(&b);
  // On an inactive or unfinished object Awake waits for BecameActive.
  if (go.activeInHierarchy_ && !go.constructing_) {
    Awaken(b);
    // Awake may have disabled or destroyed the behaviour, so both are checked again.
    if (b.enabled_ && !b.destroyPending()) Enable(b);
  }
  return raw;
}

void World::RefreshActive(GameObject& go) {
  const Transform* parent = go.transform().parent();
  Propagate(go, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::Propagate(GameObject& go, bool parentActive) {
  if (go.constructing_) return;
  const bool now = parentActive && go.activeSelf_ && !go.destroyPending_;
  const bool changed = now != go.activeInHierarchy_;
  go.activeInHierarchy_ = now;
  if (changed && now) BecameActive(go);
  if (changed && !now) BecameInactive(go);
  // Copy: a callback may re-parent children.
  const std::vector<Transform*> children = go.transform().children();
  // Passes the member rather than the local now, as a callback may have switched this object
  // meanwhile.
  for (Transform* child : children) Propagate(child->gameObject(), go.activeInHierarchy_);
}

void World::BecameActive(GameObject& go) {
  for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
    Component* c = go.components_[i].get();
    if (!c->type_ || !c->type_->isBehaviour || c->destroyPending_) continue;
    auto& b = static_cast<Behaviour&>(*c);
    Awaken(b);
    if (b.enabled_ && go.activeInHierarchy_ && !b.destroyPending_) Enable(b);
  }
}

void World::BecameInactive(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    if (!c->type_ || !c->type_->isBehaviour) continue;
    auto& b = static_cast<Behaviour&>(*c);
    if (b.awoken_ && b.enabled_) Disable(b);
    // Routines belong to an active object; scheduled calls keep running.
    scheduler_.StopAll(b);
  }
}

void World::Awaken(Behaviour& b) {
  if (b.awoken_) return;
  // Set before the call, so a nested activation from inside Awake cannot run it twice.
  b.awoken_ = true;
  Guarded(b, "Awake", [&] { b.Awake(); });
}

void World::Enable(Behaviour& b) {
  if (!b.enabled_) return;  // its Awake threw
  if (!Guarded(b, "OnEnable", [&] { b.OnEnable(); })) return;
  // Start runs once in a lifetime, while OnEnable can run again on later activations.
  if (!b.started_) QueueStart(b);
}

void World::Disable(Behaviour& b) {
  Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void World::QueueStart(Behaviour& b) {
  if (b.startQueued_) return;
  b.startQueued_ = true;
  pendingStart_.push_back(&b);
}

void World::SetEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  GameObject& go = b.gameObject();
  // On an inactive object only the flag changes; BecameActive reads it later.
  if (!go.activeInHierarchy_ || go.constructing_ || !b.awoken_) return;
  if (enabled)
    Enable(b);
  else
    Disable(b);
}

void World::RunPendingStarts() {
  // Starts may create objects whose own Start joins this same pass, as they run before any tick.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    b->startQueued_ = false;
    // A behaviour disabled or deactivated since it was queued is dropped here, and Enable queues
    // it again when it comes back.
    if (b->started_ || !b->isActiveAndEnabled() || b->destroyPending_) continue;
    b->started_ = true;
    Guarded(*b, "Start", [&] { b->Start(); });
  }
  pendingStart_.clear();
}

// Walks one tick list in the order behaviours were added. Entries can be null after
// RemoveFromTicks, and started_ keeps a behaviour from ticking before its Start.
template <class F>
void World::Tick(std::vector<Behaviour*>& list, std::string_view callback, F&& call) {
  const size_t count = list.size();  // added during the tick: from the next frame
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (b && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy_) Guarded(*b, callback, [&] { call(*b); });
  }
}

void World::FixedUpdate() {
  Tick(fixedUpdaters_, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
}
void World::Update() {
  Tick(updaters_, "Update", [](Behaviour& b) { b.Update(); });
}
void World::LateUpdate() {
  Tick(lateUpdaters_, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

void World::ReportFault(Component& c, std::string_view callback, std::string_view what) {
  if (c.faulted_) return;
  c.faulted_ = true;
  const char* type = c.type_ ? c.type_->name.c_str() : "component";
  if (!c.type_ || !c.type_->isBehaviour) {
    spdlog::error("\"{}\" {}.{} threw: {}", PathOf(c.gameObject()), type, callback, what);
    return;
  }
  auto& b = static_cast<Behaviour&>(c);
  spdlog::error("\"{}\" {}.{} threw: {}; that {} is disabled and the game goes on", PathOf(c.gameObject()), type,
                callback, what, type);
  b.enabled_ = false;  // no OnDisable: the behaviour is in an unknown state
  scheduler_.Forget(b);
}

// Prefixes each ancestor in turn, so C under B under A gives A/B/C.
std::string World::PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

void World::Destroy(GameObject& go, float delay) {
  if (delay > 0.f) {
    // With scaled time at 10 and a delay of 2 the entry falls due at 12; the life token tells
    // whether the object is still there by then.
    delayed_.push_back({engine_.time().time() + delay, go.lifeToken(), &go, nullptr});
    return;
  }
  if (go.destroyPending_) return;
  go.destroyPending_ = true;
  destroyObjects_.push_back(&go);
}

void World::Destroy(Component& c, float delay) {
  if (delay > 0.f) {
    delayed_.push_back({engine_.time().time() + delay, c.lifeToken(), nullptr, &c});
    return;
  }
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  destroyComponents_.push_back(&c);
}

void World::ProcessDelayedDestroys() {
  const double now = engine_.time().time();
  std::vector<DelayedDestroy> due;
  // Entries whose target has already gone are dropped without touching their raw pointers; those
  // not yet due stay.
  std::erase_if(delayed_, [&](const DelayedDestroy& d) {
    if (!d.life->alive) return true;
    if (d.due > now) return false;
    due.push_back(d);
    return true;
  });
  for (const auto& d : due) {
    if (d.object) Destroy(*d.object);
    if (d.component) Destroy(*d.component);
  }
}

void World::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

void World::RemoveFromTicks(Behaviour& b) {
  for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
    for (auto& entry : *list)
      if (entry == &b) {
        // Nulled in place, not erased, so other entries keep their positions until CompactTicks
        // runs.
        entry = nullptr;
        ticksDirty_ = true;
      }
  // Otherwise RunPendingStarts would use a freed behaviour.
  std::erase(pendingStart_, &b);
}

// Runs the last callbacks in the order OnDisable, OnDestroy, OnRemoved, then marks the token dead;
// the memory goes later with the owning unique_ptr. A behaviour that was not awoken gets neither
// of the first two.
void World::FreeComponent(GameObject& go, Component& c) {
  c.destroyPending_ = true;
  if (c.type_ && c.type_->isBehaviour) {
    auto& b = static_cast<Behaviour&>(c);
    // Sent only while the object is active, so a behaviour that BecameInactive already told is not
    // told twice.
    if (b.awoken_ && b.enabled_ && go.activeInHierarchy_) Guarded(b, "OnDisable", [&] { b.OnDisable(); });
    if (b.awoken_) Guarded(b, "OnDestroy", [&] { b.OnDestroy(); });
    scheduler_.Forget(b);
    RemoveFromTicks(b);
  }
  c.OnRemoved();
  c.life_->alive = false;
}

void World::FreeObject(GameObject& go) {
  // Index loop: a callback may add a component, which then goes too.
  for (size_t i = 0; i < go.components_.size(); ++i) FreeComponent(go, *go.components_[i]);
  go.life_->alive = false;
}

// Returns the number of objects freed; components destroyed on their own are not counted.
int World::FlushDestroys() {
  ProcessDelayedDestroys();
  int total = 0;
  // OnDestroy handlers may destroy more; bounded so a handler that always does cannot hang the frame.
  for (int round = 0; round < 16 && (!destroyComponents_.empty() || !destroyObjects_.empty()); ++round)
    total += FlushOnce();
  return total;
}

void World::FreePendingComponents() {
  // Components first: their own object may stay.
  std::vector<Component*> comps;
  // Swapped out so that Destroy calls made by callbacks land in a fresh list for the next round.
  comps.swap(destroyComponents_);
  for (Component* c : comps) {
    GameObject& go = c->gameObject();
    if (go.destroyPending_) continue;  // goes with its object
    FreeComponent(go, *c);
    auto& list = go.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    go.lookups_.clear();
  }
}

// Collects the subtrees of roots, flags what is new and returns it in freeing order. Calling it
// again with the same roots yields just the objects added since, as freeing_ filters out the rest.
std::vector<GameObject*> World::MarkDoomed(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> found;
  for (GameObject* root : roots) CollectSubtree(*root, found);
  std::vector<GameObject*> doomed;
  for (GameObject* go : found) {
    if (go->freeing_) continue;  // reached twice, or handled in an earlier pass
    go->freeing_ = true;
    go->destroyPending_ = true;
    for (auto& c : go->components_) c->destroyPending_ = true;
    doomed.push_back(go);
  }
  // Children before parents, then creation order: the order never depends on where objects sit in memory.
  std::vector<std::pair<int, GameObject*>> keyed;
  keyed.reserve(doomed.size());
  for (GameObject* go : doomed) keyed.emplace_back(DepthOf(*go), go);
  // A root, child and grandchild have depths 0, 1 and 2 and are ordered 2, 1, 0; equal depths fall
  // back to position in the object list.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second->index_ < b.second->index_;
  });
  for (size_t i = 0; i < keyed.size(); ++i) doomed[i] = keyed[i].second;
  return doomed;
}

// One round: single components, then doomed trees with their callbacks, then unlinking. Erasing
// from objects_ comes after that, so callbacks can still reach objects of the same pass.
int World::FlushOnce() {
  FreePendingComponents();
  std::vector<GameObject*> roots;
  roots.swap(destroyObjects_);
  // Every object and component of the doomed trees is flagged before the first callback runs, so a
  // destroy asked from inside OnDestroy is a no-op for anything already going.
  std::vector<GameObject*> all;
  std::vector<GameObject*> pass = MarkDoomed(roots);
  // Callbacks may put new children under a doomed object; they go with it in the next pass.
  for (int round = 0; !pass.empty() && round < 16; ++round, pass = MarkDoomed(roots)) {
    for (GameObject* go : pass) FreeObject(*go);
    all.insert(all.end(), pass.begin(), pass.end());
  }
  // Still more (a handler that always adds one): they leave the doomed tree and go next frame.
  for (GameObject* go : pass) {
    // Destroy ignores pending objects and MarkDoomed skips freeing ones, so both flags must be
    // reset for these to be queued again.
    go->freeing_ = go->destroyPending_ = false;
    for (auto& c : go->components_) c->destroyPending_ = false;
    go->transform().DetachFromParent();
    Destroy(*go);
  }
  // An object leaves a parent that stays (a callback may have moved it out of its doomed tree).
  for (GameObject* go : all) {
    Transform* parent = go->transform().parent();
    // Otherwise the surviving parent would keep a pointer to freed memory in its children.
    if (parent && !parent->gameObject().freeing_) go->transform().DetachFromParent();
  }
  const int count = static_cast<int>(all.size());
  if (count > 0) {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->life_->alive; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
  }
  CompactTicks();
  return count;
}

void World::CompactTicks() {
  if (!ticksDirty_) return;
  for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) std::erase(*list, nullptr);
  ticksDirty_ = false;
}

// Queues just the roots of the scene, since their subtrees go along, and flushes at once.
void World::DestroyScene(int sceneHandle) {
  for (const auto& go : objects_)
    if (go->sceneHandle_ == sceneHandle && !go->transform().parent()) Destroy(*go);
  FlushDestroys();
}

// Drops a tree whose construction was given up: tokens are cleared and objects erased straight
// away, without OnDisable or OnDestroy.
void World::DiscardConstructing(GameObject& root) {
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  for (GameObject* go : all) {
    for (auto& c : go->components_) {
      // Behaviours joined the tick lists when they were added; no callback of theirs has run.
      if (c->type_ && c->type_->isBehaviour) {
        scheduler_.Forget(static_cast<Behaviour&>(*c));
        RemoveFromTicks(static_cast<Behaviour&>(*c));
      }
      c->life_->alive = false;
    }
    go->life_->alive = false;
  }
  // The root may hang under a live object, which must not keep a pointer to it.
  root.transform().DetachFromParent();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->life_->alive; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
  CompactTicks();
}

void World::DestroyAll() {
  for (const auto& go : objects_)
    if (!go->transform().parent()) Destroy(*go);
  FlushDestroys();
}

// Persistence covers the whole tree up to its root, because DestroyScene takes children along with
// their root.
void World::MarkPersistent(GameObject& go) {
  GameObject* root = &go.transform().root()->gameObject();
  std::vector<GameObject*> all;
  CollectSubtree(*root, all);
  for (GameObject* o : all) o->sceneHandle_ = 0;
}

// Returns the first match in creation order among active objects; one under construction is not
// found, as it is still inactive.
GameObject* World::Find(std::string_view name) const {
  for (const auto& go : objects_)
    if (go->activeInHierarchy_ && go->name_ == name) return go.get();
  return nullptr;
}

// Also finds inactive objects, so construction has to be ruled out explicitly.
GameObject* World::FindAny(std::string_view name) const {
  for (const auto& go : objects_)
    if (go->name_ == name && !go->constructing_) return go.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& go : objects_)
    if (go->activeInHierarchy_ && go->tag_ == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
  return out;
}

}  // namespace eng
