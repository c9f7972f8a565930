#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;
class Engine;
class PhysicsWorld;

// The physics service: steps the world once per fixed step, then delivers trigger and collision events, and
// answers casts and overlaps. Behaviours reach it as engine().GetSystem<PhysicsSystem>() or through the
// static eng::Physics facade. Layer masks are bit masks of layers (Layers::GetMask); -1 = all.
class PhysicsSystem : public EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  const char* name() const override { return "Physics"; }

  void OnFixedStep(float dt) override;
  std::optional<glm::vec2> ScreenPointOf(GameObject& go) override;

  glm::vec3 gravity() const;
  void setGravity(glm::vec3 g);
  // Whether queries report triggers when asked with QueryTriggerInteraction::UseGlobal.
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // First hit along the ray; `direction` need not be normalised.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               int layerMask = -1, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first, one per collider.
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                     int layerMask = -1,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Linecast(glm::vec3 start, glm::vec3 end, RaycastHit& hit, int layerMask = -1,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray; colliders it already overlaps at the start are not reported.
  bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                  int layerMask = -1, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float maxDistance = kInfinity, int layerMask = -1,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere, in registration order.
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask = -1,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Internal: the simulation behind the components.
  PhysicsWorld& world() { return *world_; }

 private:
  bool HitsTriggers(QueryTriggerInteraction q) const;

  Engine& engine_;
  std::unique_ptr<PhysicsWorld> world_;
  bool queriesHitTriggers_ = true;
};

}  // namespace eng
