/*
 * Collects the world's static colliders as one triangle soup in world space. FromWorld picks the
 * colliders and their walkability, AddCollider reduces each shape to a box or mesh triangles, and
 * AddTriangle is where both end up. The three public arrays stay in step: every accepted triangle
 * adds nine floats, three indices and one flag.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace eng {

namespace {

// The layer counts for the object itself, while an enabled NavMeshWalkable also counts on any
// ancestor. The parent walk starts at the object's own transform.
bool IsWalkable(const GameObject& go) {
  const int ground = Layers::NameToLayer("Ground").value_or(-1);
  if (go.layer() == ground) return true;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    for (NavMeshWalkable* w : t->gameObject().GetComponents<NavMeshWalkable>())
      if (w->enabled()) return true;
  return false;
}

glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.f)); }

}  // namespace

// Triggers and colliders attached to a rigidbody are left out, as are objects that are inactive or
// about to be destroyed.
NavGeometry NavGeometry::FromWorld(const World& world) {
  NavGeometry g;
  for (const auto& go : world.objects()) {
    if (!go->activeInHierarchy() || go->destroyPending()) continue;
    for (Collider* c : go->GetComponents<Collider>())
      if (c->enabled() && !c->isTrigger && !c->attachedRigidbody()) g.AddCollider(*c, IsWalkable(*go));
  }
  return g;
}

// Vertices are not shared between triangles, so the indices are consecutive: the third accepted
// triangle starts at base 6 and uses 6, 7 and 8. The finite check comes before the first insert,
// so a rejected triangle leaves no partial data.
void NavGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool isWalkable) {
  for (glm::vec3 v : {a, b, c})
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
  const int base = static_cast<int>(vertices.size() / 3);
  for (glm::vec3 v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
  walkable.push_back(isWalkable);
}

bool NavGeometry::hasWalkable() const { return std::find(walkable.begin(), walkable.end(), true) != walkable.end(); }

// Spheres and capsules are replaced by the boxes that enclose them, in local space. A collider of
// another kind, or a mesh collider without a mesh, adds nothing.
void NavGeometry::AddCollider(const Collider& c, bool isWalkable) {
  const glm::mat4 m = c.transform().localToWorldMatrix();
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) return AddBox(m, c.center, box->size * 0.5f, isWalkable);
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
    return AddBox(m, c.center, glm::vec3(sphere->radius), isWalkable);
  if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    glm::vec3 half(cap->radius);
    // The height includes the round caps, so it cannot fall below the diameter. With radius 0.5,
    // height 2 gives a half extent of 1 along the axis, and height 0.6 gives 0.5. The clamp keeps
    // the direction a valid vector index.
    half[std::clamp(cap->direction, 0, 2)] = std::max(cap->height * 0.5f, cap->radius);
    return AddBox(m, c.center, half, isWalkable);
  }
  auto* meshCollider = dynamic_cast<const MeshCollider*>(&c);
  const Mesh* mesh = meshCollider ? meshCollider->sharedMesh().get() : nullptr;
  if (!mesh) return;
  const auto& v = mesh->vertices();
  const auto& t = mesh->triangles();
  // One or two leftover indices at the end are ignored, and a triangle that points past the
  // vertices is skipped on its own.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
    AddTriangle(Apply(m, v[t[i]]), Apply(m, v[t[i + 1]]), Apply(m, v[t[i + 2]]), isWalkable);
  }
}

void NavGeometry::AddBox(const glm::mat4& m, glm::vec3 center, glm::vec3 half, bool isWalkable) {
  glm::vec3 corner[8];
  // Bits 0, 1 and 2 of the corner number choose the positive side in x, y and z: corner 5 is +x,
  // -y, +z. The matrix is applied per corner, so rotation and scale carry over.
  for (int i = 0; i < 8; ++i)
    corner[i] = Apply(
        m, center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z));
  // Faces as corner quads; the bake decides walkability by slope, so winding does not matter.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  // Corners run round the face's edge, so cutting along the diagonal from f[0] to f[2] covers the
  // quad. A box makes 12 triangles.
  for (const auto& f : faces) {
    AddTriangle(corner[f[0]], corner[f[1]], corner[f[2]], isWalkable);
    AddTriangle(corner[f[0]], corner[f[2]], corner[f[3]], isWalkable);
  }
}

}  // namespace eng
