/*
 * Steps the physics world and answers spatial queries on it. A query rejects unusable input, calls
 * PrepareQuery, lets a collector gather the hits that pass the filter, then sorts them and removes
 * repeats so that callers get a stable order. Raycast and Linecast build on RaycastAll, and
 * SphereCast on SphereCastAll, so a change to those two reaches every cast.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OverlapCollector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayHitCollector.h"
#include "engine/physics/SweepHitCollector.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {

// Casts "to infinity" stop here; far beyond any level.
constexpr float kFarthest = 5000.f;

// Bullet needs a finite end point. A distance of 30 stays 30, -2 becomes 0, and infinity or NaN
// becomes 5000.
float Reach(float maxDistance) { return std::isfinite(maxDistance) ? std::max(maxDistance, 0.f) : kFarthest; }

// Nearest first, one hit per collider, ties in registration order.
std::vector<QueryHit> NearestPerCollider(std::vector<QueryHit> hits) {
  // The tie-break on id makes the order independent of the one in which Bullet reports hits.
  std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
  });
  std::vector<QueryHit> out;
  // The list is already sorted, so the first hit kept for a collider is its nearest.
  for (const QueryHit& h : hits)
    if (std::none_of(out.begin(), out.end(), [&](const QueryHit& o) { return o.collider == h.collider; }))
      out.push_back(h);
  return out;
}

// length must be the reach the cast was made with, because fractions are relative to it: 0.25 of a
// cast of 40 is a distance of 10.
std::vector<RaycastHit> ToHits(const std::vector<QueryHit>& raw, float length) {
  std::vector<RaycastHit> out;
  for (const QueryHit& h : raw) out.push_back(RaycastHit{h.fraction * length, h.point, h.normal, h.collider->collider});
  return out;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), world_(std::make_unique<PhysicsWorld>()) {}

// Defined here because unique_ptr needs the complete PhysicsWorld type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::OnFixedStep(float dt) { world_->Step(dt); }

glm::vec3 PhysicsSystem::gravity() const { return PhysicsWorld::ToGlm(world_->dynamics().getGravity()); }

void PhysicsSystem::setGravity(glm::vec3 g) {
  world_->dynamics().setGravity(PhysicsWorld::ToBullet(g));
  // Bullet keeps gravity per body, and its world call passes over sleeping ones, so the bodies are
  // invalidated as well.
  world_->InvalidateBodies();
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  world_->matrix().IgnoreLayerCollision(a, b, ignore);
}

// Layers outside 0 to 31 count as colliding, so this returns false for them.
bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return !world_->matrix().Collides(a, b); }

bool PhysicsSystem::HitsTriggers(QueryTriggerInteraction q) const {
  // The system's own flag matters only for UseGlobal; an explicit choice by the caller overrides
  // it.
  return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_ : q == QueryTriggerInteraction::Collide;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction triggers) {
  const float len = glm::length(direction);
  // A zero direction points nowhere, and dividing by its length below would give NaN.
  if (len < 1e-9f) return {};
  world_->PrepareQuery();
  const float reach = Reach(maxDistance);
  const btVector3 from = PhysicsWorld::ToBullet(origin);
  // Dividing by the length makes reach a world distance: direction (0, 0, 2) with a reach of 10
  // ends 10 units away, not 20.
  const btVector3 to = PhysicsWorld::ToBullet(origin + direction / len * reach);
  RayHitCollector collector(*world_, QueryFilter{layerMask, HitsTriggers(triggers)}, from, to);
  world_->dynamics().rayTest(from, to, collector);
  return ToHits(NearestPerCollider(std::move(collector.hits)), reach);
}

bool PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers) {
  const auto hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool PhysicsSystem::Linecast(glm::vec3 start, glm::vec3 end, RaycastHit& hit, int layerMask,
                             QueryTriggerInteraction triggers) {
  // With start equal to end the direction is zero, so the result is a miss even inside a collider.
  return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

std::vector<RaycastHit> PhysicsSystem::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                     float maxDistance, int layerMask,
                                                     QueryTriggerInteraction triggers) {
  const float len = glm::length(direction);
  if (len < 1e-9f || radius <= 0.f) return {};
  world_->PrepareQuery();
  const float reach = Reach(maxDistance);
  btSphereShape sphere(radius);
  // A sphere looks the same at any angle, so both ends of the sweep use the identity rotation.
  const glm::quat none(1.f, 0.f, 0.f, 0.f);
  const btTransform from = PhysicsWorld::ToBullet(origin, none);
  const btTransform to = PhysicsWorld::ToBullet(origin + direction / len * reach, none);
  SweepHitCollector collector(*world_, QueryFilter{layerMask, HitsTriggers(triggers)});
  world_->dynamics().convexSweepTest(&sphere, from, to, collector);
  return ToHits(NearestPerCollider(std::move(collector.hits)), reach);
}

bool PhysicsSystem::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                               int layerMask, QueryTriggerInteraction triggers) {
  const auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(glm::vec3 center, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers) {
  if (radius <= 0.f) return {};
  world_->PrepareQuery();
  btSphereShape sphere(radius);
  // Lives only for this call and is never added to the world, so it gets no ObjectTag.
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(PhysicsWorld::ToBullet(center, glm::quat(1.f, 0.f, 0.f, 0.f)));
  OverlapCollector collector(*world_, QueryFilter{layerMask, HitsTriggers(triggers)}, query);
  world_->dynamics().contactTest(&query, collector);
  std::vector<ColliderState*> found = std::move(collector.found);
  // A collider appears once per contact point. Sorting puts its copies side by side, which unique
  // relies on, and fixes the order: ids 5, 2, 5 become 2, 5.
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->id < b->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<Collider*> out;
  for (ColliderState* cs : found) out.push_back(cs->collider);
  return out;
}

// Gives the screen position of the collider's centre, preferring a collider on the object itself
// to one on its children. The result is empty without a collider or a main camera. Nothing checks
// that the point lies within the screen's edges.
std::optional<glm::vec2> PhysicsSystem::ScreenPointOf(GameObject& go) {
  const Collider* collider = go.GetComponent<Collider>();
  if (!collider) collider = go.GetComponentInChildren<Collider>();
  const Camera* camera = Camera::main(engine_.world());
  if (!collider || !camera) return std::nullopt;
  const glm::vec3 p = camera->WorldToScreenPoint(collider->worldCenter());
  if (p.z <= 0.f) return std::nullopt;  // behind the camera: no finger can reach it
  return glm::vec2(p.x, p.y);
}

}  // namespace eng
