/*
 * Mirrors registered collider and rigidbody components as Bullet objects, steps them and copies
 * the result back to the Transforms. Registration creates state and sets dirty_; objects enter the
 * Bullet world later, in Rebuild, which Refresh runs when the structure has changed. Solid
 * colliders under a body become children of its compound shape, while triggers and bodiless
 * colliders get a collision object of their own. A step goes Refresh, SyncPoses, ApplyPending,
 * simulation, WriteBack, then event delivery. Bullet holds raw pointers into the entries of both
 * maps, so an object must leave the world before its entry is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

namespace {

// Bullet's default rule multiplies the friction of both sides, so two objects set up here meet
// with 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;
constexpr float kPlaceholderRadius = 0.01f;

// Drag d makes a body's velocity decay by e^(-d dt) over a step of dt; Bullet's damping multiplies by
// (1 - damping)^dt, so damping = 1 - e^(-d).
btScalar DampingOf(float drag) { return static_cast<btScalar>(1.0 - std::exp(-std::max(drag, 0.f))); }

btVector3 FactorOf(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {HasConstraint(c, x) ? 0.f : 1.f, HasConstraint(c, y) ? 0.f : 1.f, HasConstraint(c, z) ? 0.f : 1.f};
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<FilteringDispatcher>(config_.get(), filter_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get())) {
  dynamics_->setGravity(btVector3(0.f, -9.81f, 0.f));
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

// The maps are destroyed before dynamics_, so everything leaves the world here first. Clearing
// state_ lets components that outlive the world see themselves as unregistered.
PhysicsWorld::~PhysicsWorld() {
  for (auto& [id, bs] : bodies_) {
    Detach(*bs);
    bs->body->state_ = nullptr;
  }
  for (auto& [id, cs] : colliders_) {
    Detach(*cs);
    cs->collider->state_ = nullptr;
  }
}

btTransform PhysicsWorld::ToBullet(glm::vec3 p, glm::quat q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.state_) return;
  auto cs = std::make_unique<ColliderState>();
  cs->collider = &c;
  cs->id = nextId_++;
  cs->tag.collider = cs.get();
  c.state_ = cs.get();
  colliders_.emplace(cs->id, std::move(cs));
  dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notifyExits) {
  ColliderState* cs = c.state_;
  if (!cs) return;
  tracker_.Drop(cs->id, notifyExits);
  Detach(*cs);
  // The owner's compound points at this shape: take the body out until the next rebuild.
  if (cs->owner) Detach(*cs->owner);
  c.state_ = nullptr;
  colliders_.erase(cs->id);
  dirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.state_) return;
  auto bs = std::make_unique<BodyState>();
  bs->body = &rb;
  bs->id = nextId_++;
  bs->tag.body = bs.get();
  bs->tag.bodyId = bs->id;
  // A Bullet body needs a shape even with no colliders; this sphere stands in until BuildCompound
  // supplies one. The body itself enters the world only when ApplyFields adds it.
  bs->placeholderShape = std::make_unique<btSphereShape>(kPlaceholderRadius);
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, bs->placeholderShape.get());
  info.m_friction = kFriction;
  bs->rigid = std::make_unique<btRigidBody>(info);
  bs->rigid->setUserPointer(&bs->tag);
  bs->rigid->setSleepingThresholds(0.1f, 0.1f);
  const Transform& t = rb.transform();
  bs->rigid->setWorldTransform(ToBullet(t.position(), t.rotation()));
  bs->rigid->setInterpolationWorldTransform(bs->rigid->getWorldTransform());
  rb.state_ = bs.get();
  bodies_.emplace(bs->id, std::move(bs));
  dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodyState* bs = rb.state_;
  if (!bs) return;
  Detach(*bs);
  // Colliders keep a raw owner pointer, which must not outlive the erase below; the rebuild then
  // finds each a new owner or none.
  for (auto& [id, cs] : colliders_)
    if (cs->owner == bs) cs->owner = nullptr;
  rb.state_ = nullptr;
  bodies_.erase(bs->id);
  dirty_ = true;
}

void PhysicsWorld::Detach(ColliderState& cs) {
  if (cs.inWorld) dynamics_->removeCollisionObject(cs.object.get());
  cs.inWorld = false;
}

void PhysicsWorld::Detach(BodyState& bs) {
  if (bs.inWorld) dynamics_->removeRigidBody(bs.rigid.get());
  bs.inWorld = false;
  bs.rigid->setCollisionShape(bs.placeholderShape.get());
  bs.compound.reset();
  bs.children.clear();
}

// Asked for every collider every fixed step. The cached single lookup answers for the objects with no
// body or one; only a second body on one object costs a walk of casts over all its components.
BodyState* PhysicsWorld::FindOwner(const Collider& c) const {
  // Walks from the collider's own object to the root, and the nearest registered body wins. A
  // disabled body has no state_, so the walk passes it and may reach one higher up.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    const Rigidbody* first = t->gameObject().GetComponent<Rigidbody>();
    if (!first) continue;
    if (first->state_) return first->state_;
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb->state_) return rb->state_;
  }
  return nullptr;
}

// ---- structure ----

bool PhysicsWorld::StructureChanged() const {
  if (dirty_) return true;
  // Only registration and removal set dirty_, so edits such as isTrigger, a layer change or
  // reparenting are found by comparing with the values the last Rebuild stored.
  for (const auto& [id, cs] : colliders_) {
    const Collider& c = *cs->collider;
    BodyState* owner = FindOwner(c);
    if (owner != cs->owner || c.isTrigger != cs->isTrigger || c.gameObject().layer() != cs->tag.layer) return true;
    if (ShapeBuilder::KeyOf(c, owner != nullptr) != cs->key) return true;
  }
  for (const auto& [id, bs] : bodies_)
    if (bs->body->gameObject().layer() != bs->tag.layer) return true;
  return false;
}

void PhysicsWorld::Refresh() {
  if (StructureChanged()) Rebuild();
  for (auto& [id, bs] : bodies_) ApplyFields(*bs);
}

void PhysicsWorld::Rebuild() {
  for (auto& [id, bs] : bodies_) Detach(*bs);
  for (auto& [id, cs] : colliders_) Detach(*cs);
  for (auto& [id, cs] : colliders_) {
    const Collider& c = *cs->collider;
    cs->owner = FindOwner(c);
    cs->isTrigger = c.isTrigger;
    const ShapeKey key = ShapeBuilder::KeyOf(c, cs->owner != nullptr);
    if (!cs->shape || key != cs->key) {
      cs->key = key;
      ShapeBuilder::Build(*cs);
    }
    cs->tag.layer = c.gameObject().layer();
    // Ids start at 1, so 0 means no body.
    cs->tag.bodyId = cs->owner ? cs->owner->id : 0;
    // Only solid colliders join the compound. A trigger keeps its own object even under a body,
    // since CF_NO_CONTACT_RESPONSE applies to a whole collision object, not to one child.
    if (!cs->isTrigger && cs->owner) {
      cs->owner->children.push_back(cs.get());
      cs->object.reset();
    } else {
      PlaceOwnObject(*cs);
    }
  }
  for (auto& [id, bs] : bodies_) BuildCompound(*bs);
  dirty_ = false;
}

void PhysicsWorld::PlaceOwnObject(ColliderState& cs) {
  if (!cs.object) cs.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *cs.object;
  o.setUserPointer(&cs.tag);
  o.setCollisionShape(cs.shape.get());
  o.setFriction(kFriction);
  int flags = 0;
  if (cs.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger carried by a body moves every step; anything else here stays put.
  flags |= cs.tag.bodyId ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  if (cs.tag.bodyId) o.forceActivationState(DISABLE_DEACTIVATION);
  glm::vec3 p;
  glm::quat q;
  WorldPose(*cs.collider, p, q);
  o.setWorldTransform(ToBullet(p, q));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  dynamics_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  cs.inWorld = true;
}

void PhysicsWorld::BuildCompound(BodyState& bs) {
  bs.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bs.children.size()));
  const Transform& bodyT = bs.body->transform();
  // Children are added in the order of bs.children, so compound index i is bs.children[i];
  // SyncChildren and Resolve depend on that match.
  for (ColliderState* child : bs.children) {
    glm::vec3 p;
    glm::quat q;
    RelativePose(*child->collider, bodyT, p, q);
    bs.compound->addChildShape(ToBullet(p, q), child->shape.get());
  }
  bs.tag.placeholder = bs.children.empty();
  bs.tag.layer = bs.body->gameObject().layer();
  bs.rigid->setCollisionShape(bs.tag.placeholder ? static_cast<btCollisionShape*>(bs.placeholderShape.get())
                                                 : bs.compound.get());
  bs.applied.reset();
  ApplyFields(bs);
}

// ---- fields ----

void PhysicsWorld::ApplyFields(BodyState& bs) {
  const Rigidbody& rb = *bs.body;
  const BodyState::Applied now{rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.constraints};
  // Mass, gravity and flags are changed with the body out of the world, and it is then added
  // again. A body that Detach took out is added back even when its fields match.
  if (bs.applied && *bs.applied == now && bs.inWorld) return;
  if (bs.inWorld) dynamics_->removeRigidBody(bs.rigid.get());
  const bool kinematicChanged = bs.applied && bs.applied->isKinematic != now.isKinematic;
  bs.applied = now;
  ApplyMass(bs);
  if (kinematicChanged) {
    // Switching either way starts at rest, where the Transform is now.
    const Transform& t = rb.transform();
    bs.rigid->setWorldTransform(ToBullet(t.position(), t.rotation()));
    bs.rigid->setInterpolationWorldTransform(bs.rigid->getWorldTransform());
    bs.rigid->setLinearVelocity(btVector3(0, 0, 0));
    bs.rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
  dynamics_->addRigidBody(bs.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  bs.inWorld = true;
}

void PhysicsWorld::ApplyMass(BodyState& bs) {
  const Rigidbody& rb = *bs.body;
  btRigidBody& r = *bs.rigid;
  int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (bs.tag.placeholder) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rb.isKinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.setMassProps(0.f, btVector3(0, 0, 0));
    r.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Bullet treats mass 0 as static, so a mass of 0 or less becomes 0.0001 and the body stays
    // dynamic.
    const float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
    if (!bs.tag.placeholder) r.getCollisionShape()->calculateLocalInertia(mass, inertia);
    r.setMassProps(mass, inertia);
    r.forceActivationState(ACTIVE_TAG);
    r.activate(true);
  }
  // Comes after setMassProps, which turns the static flag on for mass 0; writing the flags here
  // leaves a kinematic body marked kinematic, not static.
  r.setCollisionFlags(flags);
  const bool gravity = rb.useGravity && !rb.isKinematic;
  // addRigidBody gives world gravity to a dynamic body unless this flag is set, so zeroing gravity
  // alone would not last.
  r.setFlags(gravity ? (r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (r.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  r.setGravity(gravity ? dynamics_->getGravity() : btVector3(0, 0, 0));
  r.setDamping(DampingOf(rb.drag), DampingOf(rb.angularDrag));
  using C = RigidbodyConstraints;
  r.setLinearFactor(FactorOf(rb.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
  r.setAngularFactor(FactorOf(rb.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  r.updateInertiaTensor();
}

// ---- poses ----

void PhysicsWorld::WorldPose(const Collider& c, glm::vec3& p, glm::quat& q) {
  p = c.transform().TransformPoint(c.center);
  q = c.transform().rotation();
}

void PhysicsWorld::RelativePose(const Collider& c, const Transform& bodyT, glm::vec3& p, glm::quat& q) {
  // Composed from local values only, so a child that did not move gives bit-identical results every step.
  p = c.center;
  q = glm::quat(1.f, 0.f, 0.f, 0.f);
  // Carries the centre outward one parent at a time until the body is reached, whose scale is
  // applied after the loop. With centre (1, 0, 0), a child at (0, 1, 0) scaled by 2, a body scaled
  // by 3 and no rotation, p becomes (2, 1, 0) and then (6, 3, 0).
  for (const Transform* t = &c.transform(); t && t != &bodyT; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    q = t->localRotation() * q;
  }
  p *= bodyT.lossyScale();
}

void PhysicsWorld::SyncPoses() {
  // Bodies come before own objects because SyncBody may move a Transform, and a trigger below that
  // body reads its world pose from it.
  for (auto& [id, bs] : bodies_) {
    if (!bs->inWorld) continue;
    SyncBody(*bs);
    SyncChildren(*bs);
  }
  for (auto& [id, cs] : colliders_)
    if (cs->inWorld) SyncOwnObject(*cs);
}

void PhysicsWorld::SyncBody(BodyState& bs) {
  Transform& t = bs.body->transform();
  if (bs.movePosition) t.setPosition(*bs.movePosition);
  if (bs.moveRotation) t.setRotation(*bs.moveRotation);
  bs.movePosition.reset();
  bs.moveRotation.reset();
  const glm::vec3 p = t.position();
  const glm::quat q = t.rotation();
  btRigidBody& r = *bs.rigid;
  if (bs.body->isKinematic) {
    r.setWorldTransform(ToBullet(p, q));  // Bullet derives the kinematic velocity from the move
    return;
  }
  // The Transform still holds what WriteBack stored, so Bullet's pose stands. Any other value
  // means the Transform was moved since, and the body is teleported there with its velocity kept.
  if (bs.written && p == bs.writtenPosition && q == bs.writtenRotation) return;
  r.setWorldTransform(ToBullet(p, q));
  r.setInterpolationWorldTransform(r.getWorldTransform());
  dynamics_->updateSingleAabb(&r);
  r.activate(true);
}

void PhysicsWorld::SyncChildren(BodyState& bs) {
  if (!bs.compound) return;
  bool moved = false;
  const Transform& bodyT = bs.body->transform();
  for (size_t i = 0; i < bs.children.size(); ++i) {
    glm::vec3 p;
    glm::quat q;
    RelativePose(*bs.children[i]->collider, bodyT, p, q);
    const btTransform local = ToBullet(p, q);
    const int index = static_cast<int>(i);
    if (local == bs.compound->getChildTransform(index)) continue;
    bs.compound->updateChildTransform(index, local, false);
    moved = true;
  }
  if (moved) bs.compound->recalculateLocalAabb();
}

void PhysicsWorld::SyncOwnObject(ColliderState& cs) {
  glm::vec3 p;
  glm::quat q;
  WorldPose(*cs.collider, p, q);
  const btTransform tr = ToBullet(p, q);
  btCollisionObject& o = *cs.object;
  if (tr == o.getWorldTransform()) return;
  o.setWorldTransform(tr);
  dynamics_->updateSingleAabb(&o);
}

// ---- stepping ----

void PhysicsWorld::ApplyPending(BodyState& bs) {
  btRigidBody& r = *bs.rigid;
  const Transform& t = bs.body->transform();
  bs.preStepPosition = t.position();
  bs.preStepRotation = t.rotation();
  if (!bs.body->isKinematic) {
    if (bs.pendingImpulse != glm::vec3(0.f)) {
      r.applyCentralImpulse(ToBullet(bs.pendingImpulse));
      r.activate(true);
    }
    if (bs.pendingAngularImpulse != glm::vec3(0.f)) {
      r.applyTorqueImpulse(ToBullet(bs.pendingAngularImpulse));
      r.activate(true);
    }
  }
  // Cleared for kinematic bodies too, so forces added while kinematic do not fire after a switch
  // back to dynamic.
  bs.pendingImpulse = glm::vec3(0.f);
  bs.pendingAngularImpulse = glm::vec3(0.f);
  // Read after the impulses but before the simulation, for Collect: a resting body of mass 2 with
  // a pending impulse of 10 reports 5.
  bs.preStepVelocity = ToGlm(r.getLinearVelocity());
}

void PhysicsWorld::WriteBack(BodyState& bs) {
  if (!bs.inWorld || bs.body->isKinematic) return;
  btRigidBody& r = *bs.rigid;
  glm::vec3 p = ToGlm(r.getWorldTransform().getOrigin());
  glm::quat q = ToGlm(r.getWorldTransform().getRotation());
  using C = RigidbodyConstraints;
  const C c = bs.body->constraints;
  // Frozen axes hold exactly, whatever the solver's round-off.
  if (HasConstraint(c, C::FreezePositionX)) p.x = bs.preStepPosition.x;
  if (HasConstraint(c, C::FreezePositionY)) p.y = bs.preStepPosition.y;
  if (HasConstraint(c, C::FreezePositionZ)) p.z = bs.preStepPosition.z;
  if (HasConstraint(c, C::FreezeRotation)) q = bs.preStepRotation;
  // Bullet gets the corrected pose as well. SyncBody will see an unchanged Transform next step and
  // skip the body, so drift left here would build up.
  if (c != C::None) r.setWorldTransform(ToBullet(p, q));
  Transform& t = bs.body->transform();
  t.setPosition(p);
  t.setRotation(q);
  // Read back rather than copied from p and q: under a parent the round trip through local space
  // can change the last bits, and SyncBody compares exactly.
  bs.writtenPosition = t.position();
  bs.writtenRotation = t.rotation();
  bs.written = true;
}

void PhysicsWorld::Step(float dt) {
  Refresh();
  SyncPoses();
  for (auto& [id, bs] : bodies_) ApplyPending(*bs);
  // Zero substeps makes Bullet advance by exactly dt in one go, with no time carried over to the
  // next call.
  dynamics_->stepSimulation(dt, 0, dt);
  for (auto& [id, bs] : bodies_) WriteBack(*bs);
  tracker_.Collect(
      *dispatcher_, [this](const btCollisionObject* o, int child) { return Resolve(o, child); },
      [](const ColliderState& cs) { return cs.owner ? cs.owner->preStepVelocity : glm::vec3(0.f); });
  tracker_.Deliver();
}

// ApplyMass copies world gravity into each body, so a new value needs this. With applied empty,
// ApplyFields sees no kinematic change, and velocities stay as they are.
void PhysicsWorld::InvalidateBodies() {
  for (auto& [id, bs] : bodies_) bs->applied.reset();
}

void PhysicsWorld::PrepareQuery() {
  if (!dirty_) return;
  Refresh();
  SyncPoses();
}

// An own object names its collider in the tag, while a body needs the child index. Without a
// usable index, -1 say, a body with one child still resolves to it, but one with three gives
// nullptr because the choice is open.
ColliderState* PhysicsWorld::Resolve(const btCollisionObject* object, int child) const {
  const auto* tag = object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  if (!tag->body || tag->placeholder) return nullptr;
  const auto& children = tag->body->children;
  if (child >= 0 && static_cast<size_t>(child) < children.size()) return children[static_cast<size_t>(child)];
  return children.size() == 1 ? children[0] : nullptr;
}

}  // namespace eng
