#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace eng {

class Behaviour;
class Collider;
class GameObject;
struct ColliderState;

// Internal: turns the contact manifolds of a step into trigger enter / stay / exit and collision enter events,
// and delivers them to the behaviours of both sides. Pairs are keyed by collider registration ids, so a
// collider freed and another allocated at the same address never inherit each other's contacts.
class ContactTracker {
 public:
  using Resolver = std::function<ColliderState*(const btCollisionObject*, int)>;
  using Velocity = std::function<glm::vec3(const ColliderState&)>;

  // Reads the manifolds of the step just taken and queues the events.
  void Collect(btDispatcher& dispatcher, const Resolver& resolve, const Velocity& velocityOf);
  // A collider left the world: its trigger pairs end (with exits when `notify`).
  void Drop(std::uint64_t colliderId, bool notify);
  void Deliver();

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Pair {
    Ref<Collider> a, b;  // a has the lower id
    bool trigger = false;
    bool seen = false;
  };
  struct Touch {
    ColliderState* a;
    ColliderState* b;
    std::vector<ContactPoint> contactsForA;
  };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
    Collision forA, forB;
  };

  void Gather(btPersistentManifold& m, const Resolver& resolve, std::map<Key, Touch>& touches);
  void Compare(std::map<Key, Touch>& touches, const Velocity& velocityOf);
  static Collision MakeCollision(Collider& other, glm::vec3 relativeVelocity, std::vector<ContactPoint> contacts);
  static void Send(const Event& e, bool toA);
  static void SendTo(GameObject& go, Kind kind, const Ref<Collider>& other, const Collision& collision);

  std::map<Key, Pair> pairs_;
  std::vector<Event> queued_;
};

}  // namespace eng
