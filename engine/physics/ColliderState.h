#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ObjectTag.h"
#include "engine/physics/ShapeKey.h"

namespace eng {

class Collider;
struct BodyState;

// Internal: the Bullet side of one registered collider. Solid colliders under a body live as children of the
// body's compound; triggers and static colliders have an object of their own. Members are declared so that
// destruction frees the object before the shape and the shape before the triangles it points at.
struct ColliderState {
  Collider* collider = nullptr;
  std::uint64_t id = 0;
  ObjectTag tag;
  ShapeKey key;
  bool isTrigger = false;
  BodyState* owner = nullptr;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
};

}  // namespace eng
