#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/ObjectTag.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace eng {

class Rigidbody;
struct ColliderState;

// Internal: the Bullet side of one registered Rigidbody, the fields last applied to it, and what waits for the
// next step (forces, moves).
struct BodyState {
  Rigidbody* body = nullptr;
  std::uint64_t id = 0;
  ObjectTag tag;
  std::unique_ptr<btSphereShape> placeholderShape;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderState*> children;  // in compound child order
  bool inWorld = false;

  // Fields as last applied; nullopt forces the first application.
  struct Applied {
    float mass, drag, angularDrag;
    bool useGravity, isKinematic;
    RigidbodyConstraints constraints;
    bool operator==(const Applied&) const = default;
  };
  std::optional<Applied> applied;

  // Pose written to the Transform after the last step, to tell when game code moved the object.
  glm::vec3 writtenPosition{0.f};
  glm::quat writtenRotation{1.f, 0.f, 0.f, 0.f};
  bool written = false;

  glm::vec3 pendingImpulse{0.f};         // linear, already in N·s
  glm::vec3 pendingAngularImpulse{0.f};  // torque × time
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
  glm::vec3 preStepVelocity{0.f};
  glm::vec3 preStepPosition{0.f};
  glm::quat preStepRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace eng
