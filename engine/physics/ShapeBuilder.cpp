/*
 * Builds Bullet collision shapes in two stages. KeyOf reduces a collider's fields and the size of
 * its world scale to a ShapeKey, and Build creates the shape from that key, so the key must be in
 * the state before Build runs. Mesh data is the exception: the key holds a pointer and a version,
 * and BuildMesh reads the vertices and triangles through that pointer.
 */
#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace eng {

namespace {

enum Kind { kBox = 0, kSphere = 1, kCapsule = 2, kMesh = 3, kEmpty = 4 };
// Floor for sizes in world units, so a zero size or scale doesn't give a degenerate shape.
constexpr float kMinExtent = 1e-3f;

float MaxOf(glm::vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

}  // namespace

// Slots 0 to 2 hold the dimensions of the kind and 5 to 7 the scale. Absolute values keep sizes
// positive under a negative scale.
ShapeKey ShapeBuilder::KeyOf(const Collider& collider, bool convex) {
  ShapeKey key;
  const glm::vec3 s = glm::abs(collider.transform().lossyScale());
  key.values[5] = s.x;
  key.values[6] = s.y;
  key.values[7] = s.z;
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    key.kind = kBox;
    key.values[0] = box->size.x, key.values[1] = box->size.y, key.values[2] = box->size.z;
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    key.kind = kSphere;
    key.values[0] = sphere->radius;
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    key.kind = kCapsule;
    key.values[0] = capsule->radius, key.values[1] = capsule->height;
    // Build uses this as an index into the scale vector, so it must stay within 0 to 2.
    key.values[2] = static_cast<float>(std::clamp(capsule->direction, 0, 2));
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    const auto& m = mesh->sharedMesh();
    key.kind = (m && !m->triangles().empty()) ? kMesh : kEmpty;
    key.mesh = m.get();
    key.meshVersion = m ? m->version() : 0;
    // Set for meshes alone, so the flag doesn't make the keys of other kinds differ.
    key.convex = convex;
  } else {
    key.kind = kEmpty;
  }
  return key;
}

void ShapeBuilder::Build(ColliderState& state) {
  // The triangle mesh shape points into meshArray without owning it, so the shape goes before the
  // array.
  state.object.reset();
  state.shape.reset();
  state.meshArray.reset();
  const ShapeKey& k = state.key;
  const glm::vec3 s{k.values[5], k.values[6], k.values[7]};
  switch (k.kind) {
    case kBox: {
      const glm::vec3 half = glm::max(glm::vec3(k.values[0], k.values[1], k.values[2]) * s * 0.5f, kMinExtent);
      state.shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      break;
    }
    // A Bullet sphere can't be stretched into an ellipsoid, so the largest scale axis sets the
    // radius.
    case kSphere: state.shape = std::make_unique<btSphereShape>(std::max(k.values[0] * MaxOf(s), kMinExtent)); break;
    case kCapsule: {
      const int axis = static_cast<int>(k.values[2]);
      // Radius 0.5 and height 2 along y with scale (1, 2, 3): across is 3, r is 1.5, and cyl is 2
      // * 2 - 3 = 1.
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float r = std::max(k.values[0] * across, kMinExtent);
      // The usual height counts both caps; Bullet's counts only the cylinder between them.
      const float cyl = std::max(k.values[1] * along - 2.f * r, 0.f);
      if (axis == 0) state.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      if (axis == 1) state.shape = std::make_unique<btCapsuleShape>(r, cyl);
      if (axis == 2) state.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      break;
    }
    case kMesh: BuildMesh(state); break;
    default: state.shape = std::make_unique<btSphereShape>(kMinExtent); break;
  }
}

// Needs a key of kind kMesh, which KeyOf gives only when the mesh pointer is set.
void ShapeBuilder::BuildMesh(ColliderState& state) {
  const Mesh& mesh = *state.key.mesh;
  const glm::vec3 s{state.key.values[5], state.key.values[6], state.key.values[7]};
  state.meshVertices.clear();
  for (const glm::vec3& v : mesh.vertices()) {
    const glm::vec3 p = v * s;
    state.meshVertices.insert(state.meshVertices.end(), {p.x, p.y, p.z});
  }
  if (state.key.convex) {
    state.shape = std::make_unique<btConvexHullShape>(state.meshVertices.data(), mesh.vertexCount(),
                                                      static_cast<int>(3 * sizeof(btScalar)));
    return;
  }
  state.meshIndices.clear();
  for (std::uint32_t i : mesh.triangles())
    if (i < static_cast<std::uint32_t>(mesh.vertexCount())) state.meshIndices.push_back(static_cast<int>(i));
  state.meshIndices.resize(state.meshIndices.size() / 3 * 3);
  if (state.meshIndices.empty()) {
    state.shape = std::make_unique<btSphereShape>(kMinExtent);
    return;
  }
  // Bullet keeps pointers to both vectors instead of copying them, so they must stay unchanged
  // while the shape lives.
  state.meshArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(state.meshIndices.size() / 3), state.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
      mesh.vertexCount(), state.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  state.shape = std::make_unique<btBvhTriangleMeshShape>(state.meshArray.get(), true);
}

}  // namespace eng
