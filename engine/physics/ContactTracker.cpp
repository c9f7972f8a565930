/*
 * Turns the manifolds Bullet leaves after a step into events for the behaviours on both sides.
 * Collect merges touching points per collider pair and compares them with the pairs remembered
 * from earlier steps. The resulting events wait in a queue until Deliver sends them, so no handler
 * runs while the manifolds or the pair map are being walked.
 */
#include "engine/core/Guarded.h"
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

namespace {

// Bullet keeps points slightly apart in its manifolds; only these count as touching.
constexpr float kTouchDistance = 0.01f;

// False for a collider without a body as well as for one on a kinematic body.
bool IsDynamic(const ColliderState& cs) { return cs.owner && cs.owner->body && !cs.owner->body->isKinematic; }

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher, const Resolver& resolve, const Velocity& velocityOf) {
  std::map<Key, Touch> touches;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) Gather(*dispatcher.getManifoldByIndexInternal(i), resolve, touches);
  Compare(touches, velocityOf);
}

void ContactTracker::Gather(btPersistentManifold& m, const Resolver& resolve, std::map<Key, Touch>& touches) {
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const btManifoldPoint& pt = m.getContactPoint(i);
    if (pt.getDistance() > kTouchDistance) continue;
    // The solid colliders of a body share one compound object, so the index is needed to tell
    // which child was touched.
    ColliderState* a = resolve(m.getBody0(), pt.m_index0);
    ColliderState* b = resolve(m.getBody1(), pt.m_index1);
    if (!a || !b || a == b) continue;
    // The lower id goes first, so ids 7 and 3 give the key {3, 7} whichever of them Bullet lists
    // as body0.
    const bool aFirst = a->id < b->id;
    const Key key = aFirst ? Key{a->id, b->id} : Key{b->id, a->id};
    // The first point of a pair creates the entry; later points, even from another manifold, find
    // it and add to its contacts.
    auto [it, fresh] = touches.try_emplace(key, Touch{aFirst ? a : b, aFirst ? b : a, {}});
    // Bullet's normal points from body1 towards body0; each side wants it pointing at itself.
    const glm::vec3 normalOn0 = PhysicsWorld::ToGlm(pt.m_normalWorldOnB);
    ContactPoint cp;
    // Bullet gives one point on each surface; the midpoint serves both sides.
    cp.point = PhysicsWorld::ToGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
    cp.normal = aFirst ? normalOn0 : -normalOn0;
    // Negative when the shapes overlap.
    cp.separation = pt.getDistance();
    cp.thisCollider = it->second.a->collider;
    cp.otherCollider = it->second.b->collider;
    it->second.contactsForA.push_back(cp);
  }
}

void ContactTracker::Compare(std::map<Key, Touch>& touches, const Velocity& velocityOf) {
  std::vector<Event> events;
  for (auto& [key, touch] : touches) {
    // One trigger makes the whole pair a trigger pair. A solid pair skipped below is not marked as
    // seen, so it is forgotten, and it reports a new enter if a side becomes dynamic while they
    // still touch.
    const bool trigger = touch.a->isTrigger || touch.b->isTrigger;
    // Solid contacts report only when something in them is simulated.
    if (!trigger && !IsDynamic(*touch.a) && !IsDynamic(*touch.b)) continue;
    auto it = pairs_.find(key);
    if (it != pairs_.end()) {
      // Keeps the pair alive through the sweep at the end of this step.
      it->second.seen = true;
      if (trigger) events.push_back(Event{Kind::TriggerStay, it->second.a, it->second.b, {}, {}});
      continue;
    }
    // Starts as seen, or the sweep below would erase it in the step that created it.
    Pair pair{touch.a->collider, touch.b->collider, trigger, true};
    pairs_.emplace(key, pair);
    if (trigger) {
      events.push_back(Event{Kind::TriggerEnter, pair.a, pair.b, {}, {}});
      continue;
    }
    // B's velocity as A sees it; B receives the negated value. With A at rest and B moving at 5
    // along X, A is told +5 and B -5.
    const glm::vec3 rel = velocityOf(*touch.b) - velocityOf(*touch.a);
    std::vector<ContactPoint> forB = touch.contactsForA;
    for (ContactPoint& cp : forB) {
      cp.normal = -cp.normal;
      std::swap(cp.thisCollider, cp.otherCollider);
    }
    events.push_back(Event{Kind::CollisionEnter, pair.a, pair.b,
                           MakeCollision(*touch.b->collider, rel, touch.contactsForA),
                           MakeCollision(*touch.a->collider, -rel, std::move(forB))});
  }
  // Pairs not seen in this step have ended, and only triggers report that. Survivors have the flag
  // cleared so the next step must set it again.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.seen) {
      it->second.seen = false;
      ++it;
      continue;
    }
    if (it->second.trigger) queued_.push_back(Event{Kind::TriggerExit, it->second.a, it->second.b, {}, {}});
    it = pairs_.erase(it);
  }
  // Added after the exits, so a step's exits are delivered before its enters and stays.
  for (Event& e : events) queued_.push_back(std::move(e));
}

// Checks every pair, because the id can be either half of the key. Solid pairs end silently even
// when notify is set.
void ContactTracker::Drop(std::uint64_t colliderId, bool notify) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first != colliderId && it->first.second != colliderId) {
      ++it;
      continue;
    }
    if (notify && it->second.trigger) queued_.push_back(Event{Kind::TriggerExit, it->second.a, it->second.b, {}, {}});
    it = pairs_.erase(it);
  }
}

Collision ContactTracker::MakeCollision(Collider& other, glm::vec3 relativeVelocity,
                                        std::vector<ContactPoint> contacts) {
  Collision c;
  c.collider = &other;
  c.gameObject = &other.gameObject();
  c.rigidbody = other.attachedRigidbody();
  c.transform = &other.transform();
  c.relativeVelocity = relativeVelocity;
  c.contacts = std::move(contacts);
  return c;
}

void ContactTracker::Deliver() {
  std::vector<Event> events;
  // Handlers may queue new events, for example by disabling a collider. Swapping first keeps this
  // loop's list stable and leaves the new ones for the next Deliver.
  events.swap(queued_);
  for (const Event& e : events) {
    Send(e, true);
    Send(e, false);
  }
}

void ContactTracker::Send(const Event& e, bool toA) {
  const Ref<Collider>& self = toA ? e.a : e.b;
  const Ref<Collider>& other = toA ? e.b : e.a;
  if (!self || !other) return;  // a destroyed collider neither hears nor is heard of again
  const Collision& collision = toA ? e.forA : e.forB;
  GameObject& own = self->gameObject();
  SendTo(own, e.kind, other, collision);
  // The handlers just run may have destroyed either collider.
  if (!self || !other) return;
  Rigidbody* body = self->attachedRigidbody();
  // The body's object hears about contacts of its child colliders too. When the collider sits on
  // the body's own object, the call above has already covered it.
  if (body && &body->gameObject() != &own) SendTo(body->gameObject(), e.kind, other, collision);
}

void ContactTracker::SendTo(GameObject& go, Kind kind, const Ref<Collider>& other, const Collision& collision) {
  // By index: a handler may add components to this object.
  // The registered type tells a behaviour apart, without a cast of every component for every contact.
  for (size_t i = 0; i < go.components().size(); ++i) {
    Component* c = go.components()[i].get();
    if (!c->typeInfo() || !c->typeInfo()->isBehaviour) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->destroyPending() || !b->isActiveAndEnabled()) continue;
    // An earlier handler in this loop may have destroyed the other collider, which the calls below
    // dereference.
    if (!other) return;
    switch (kind) {
      case Kind::TriggerEnter: Guarded(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(*other); }); break;
      case Kind::TriggerStay: Guarded(*b, "OnTriggerStay", [&] { b->OnTriggerStay(*other); }); break;
      case Kind::TriggerExit: Guarded(*b, "OnTriggerExit", [&] { b->OnTriggerExit(*other); }); break;
      case Kind::CollisionEnter: Guarded(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision); }); break;
    }
  }
}

}  // namespace eng
