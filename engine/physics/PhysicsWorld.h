#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>

#include "engine/physics/BodyState.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/FilteringDispatcher.h"
#include "engine/physics/PairFilter.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

// Internal: the Bullet world behind the physics components. Components register while enabled in an active
// object; structure changes (new bodies, colliders moving between bodies, shape edits) are gathered and the
// Bullet objects rebuilt once before the next step or query. Maps keyed by registration id keep every pass in
// a fixed order, which keeps runs repeatable.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c, bool notifyExits);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);

  void Step(float dt);
  // Brings the Bullet objects up to date with the components (before queries as well as steps).
  void Refresh();
  // Cheap when nothing changed: queries call it so objects created since the last step are found.
  void PrepareQuery();
  // Re-applies every body's fields at the next step (after a world setting such as gravity changed).
  void InvalidateBodies();

  // The collider a Bullet object stands for (`child` = compound child index), or nullptr.
  ColliderState* Resolve(const btCollisionObject* object, int child) const;

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  CollisionMatrix& matrix() { return matrix_; }
  const std::map<std::uint64_t, std::unique_ptr<ColliderState>>& colliders() const { return colliders_; }

  static btTransform ToBullet(glm::vec3 p, glm::quat q);
  static glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
  static btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
  static glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

 private:
  bool StructureChanged() const;
  void Rebuild();
  void Detach(ColliderState& cs);
  void Detach(BodyState& bs);
  void PlaceOwnObject(ColliderState& cs);
  void BuildCompound(BodyState& bs);
  void ApplyFields(BodyState& bs);
  void ApplyMass(BodyState& bs);
  void SyncPoses();
  void SyncBody(BodyState& bs);
  void SyncChildren(BodyState& bs);
  void SyncOwnObject(ColliderState& cs);
  void ApplyPending(BodyState& bs);
  void WriteBack(BodyState& bs);
  BodyState* FindOwner(const Collider& c) const;
  static void WorldPose(const Collider& c, glm::vec3& p, glm::quat& q);
  static void RelativePose(const Collider& c, const Transform& bodyT, glm::vec3& p, glm::quat& q);

  CollisionMatrix matrix_;
  PairFilter filter_{matrix_};
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<FilteringDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::map<std::uint64_t, std::unique_ptr<ColliderState>> colliders_;
  std::map<std::uint64_t, std::unique_ptr<BodyState>> bodies_;
  ContactTracker tracker_;
  std::uint64_t nextId_ = 1;
  bool dirty_ = false;
};

}  // namespace eng
