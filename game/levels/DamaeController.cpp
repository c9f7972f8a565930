/*
 * Turns collisions into lasting dents in this object's meshes. Start gathers the mesh filters and
 * stores their starting vertices; OnCollisionEnter then derives one push vector and a strength
 * from the impact, and DeformMesh applies them to the vertices near each contact. The push passes
 * between those two in the field localVector, so it has to be set before DeformMesh runs.
 * deformableMeshFilters and originalMeshData are matched by index.
 */
#include "levels/DamaeController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"

namespace {

// A vector too short to have a direction gives zero, as dividing by its length would yield NaN or
// huge values.
glm::vec3 SafeNormalize(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.f);
}

}  // namespace

void DamaeController::Start() { DamageInit(); }

void DamaeController::DamageInit() {
  // A list filled beforehand is kept; the children are searched only when it is empty.
  if (deformableMeshFilters.empty())
    for (eng::MeshFilter* filter : gameObject().GetComponentsInChildren<eng::MeshFilter>())
      deformableMeshFilters.emplace_back(filter);
  // Has to come last, because it sizes the stored data by the filter list.
  LoadOriginalMeshData();
}

void DamaeController::LoadOriginalMeshData() {
  // One entry per filter, even for a missing filter or mesh, so that index i means the same mesh
  // in both lists. Calling this after a dent makes the dented shape the new reference for Limit.
  originalMeshData.assign(deformableMeshFilters.size(), {});
  for (size_t i = 0; i < deformableMeshFilters.size(); ++i)
    if (deformableMeshFilters[i] && deformableMeshFilters[i]->mesh)
      originalMeshData[i].meshVerts = deformableMeshFilters[i]->mesh->vertices();
}

// Hits along this object's up axis are weakened to nothing (landing, being landed on); the hero's
// own contacts never dent.
void DamaeController::OnCollisionEnter(const eng::Collision& collision) {
  if (!useDamage || collision.contacts.empty()) return;
  if (collision.gameObject && collision.gameObject->CompareTag("Player")) return;
  const glm::vec3 up = transform().up();
  // The first contact alone gives the direction, though all the contact points dent.
  const glm::vec3 normal = collision.contacts.front().normal;
  // A normal at right angles to up keeps the whole velocity; at 60 degrees to up the dot is 0.5
  // and half is kept.
  const glm::vec3 velocity = collision.relativeVelocity * (1.f - std::fabs(glm::dot(up, normal)));
  // 1 for a head-on hit, near 0 for a scrape, and 0 when the weakened velocity is zero.
  const float squareness = std::fabs(glm::dot(normal, SafeNormalize(velocity)));
  // With damageMultiplier 1, a speed of 10 becomes a push of length 0.2.
  localVector = transform().InverseTransformDirection(velocity) * (damageMultiplier / 50.f);
  for (size_t i = 0; i < deformableMeshFilters.size() && i < originalMeshData.size(); ++i) {
    eng::MeshFilter* filter = deformableMeshFilters[i].get();
    if (!filter || !filter->mesh) continue;
    const glm::vec3 scale = filter->transform().lossyScale();
    if (scale.x == 0.f) continue;
    DeformMesh(*filter->mesh, originalMeshData[i].meshVerts, collision, squareness / scale.x, filter->transform(), rot,
               scale);
  }
}

// The push falls off linearly from the contact point to damageRadius. Each vertex takes the contacts
// in their order, so later contacts see what the earlier ones moved; walking the vertices once (not
// once per contact) keeps a large mesh in cache.
void DamaeController::DeformMesh(eng::Mesh& mesh, const std::vector<glm::vec3>& originalMesh,
                                 const eng::Collision& collision, float cos, const eng::Transform& meshTransform,
                                 glm::quat rotation, glm::vec3 /*MeshScale*/) {
  std::vector<glm::vec3> points;
  points.reserve(collision.contacts.size());
  // The points are converted once, before the vertex loop; damageRadius is therefore compared in
  // the mesh's local units.
  for (const eng::ContactPoint& contact : collision.contacts)
    points.push_back(meshTransform.InverseTransformPoint(contact.point));
  std::vector<glm::vec3> vertices = mesh.vertices();
  const float radiusSq = damageRadius * damageRadius;
  for (size_t j = 0; j < vertices.size(); ++j) {
    glm::vec3& v = vertices[j];
    for (const glm::vec3& p : points) {
      const glm::vec3 offset = p - v;
      const float distSq = glm::dot(offset, offset);
      // This also keeps a damageRadius of 0 from reaching the division below.
      if (distSq >= radiusSq) continue;
      const float d = std::sqrt(distSq);
      // With damageRadius 0.5, a vertex 0.125 away takes (0.5 - 0.125) / 0.5 = 0.75 of the push.
      glm::vec3 t = localVector * ((damageRadius - d) / damageRadius) * cos;
      // The jitter has no falloff: randomizeVertices 1 adds a step of 0.002 to any vertex in
      // range.
      t += Jitter() * (randomizeVertices / 500.f);
      v += rotation * t;
      if (j < originalMesh.size()) Limit(v, originalMesh[j]);
    }
  }
  // The new vertices go in first, since the normals and bounds are worked out from them.
  mesh.setVertices(std::move(vertices));
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
}

// Never further than maximumDamage from the starting place (0 or less: no limit).
void DamaeController::Limit(glm::vec3& v, glm::vec3 original) const {
  if (maximumDamage <= 0.f) return;
  const glm::vec3 moved = v - original;
  // With a limit of 0.5, a move of 0.8 (0.64 > 0.25 squared) is cut to 0.5 in the same direction.
  // A zero move fails the test, so normalize never gets a zero vector.
  if (glm::dot(moved, moved) > maximumDamage * maximumDamage) v = original + glm::normalize(moved) * maximumDamage;
}

// A direction uniform on the unit sphere.
glm::vec3 DamaeController::Jitter() {
  const float z = random().Range(-1.f, 1.f);
  const float angle = random().Range(0.f, 6.2831853f);
  // A z of 0.6 leaves a ring radius of 0.8; the max stops rounding from handing sqrt a negative
  // number.
  const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

void DamaeController::Describe(eng::ClassBuilder<DamaeController>& c) {
  c.Field("useDamage", &DamaeController::useDamage)
      .Field("deformableMeshFilters", &DamaeController::deformableMeshFilters)
      .Field("randomizeVertices", &DamaeController::randomizeVertices)
      .Field("damageRadius", &DamaeController::damageRadius)
      .Field("minimumVertDistanceForDamagedMesh", &DamaeController::minimumVertDistanceForDamagedMesh)
      .Field("colliderVerts", &DamaeController::colliderVerts)
      .Field("originalMeshData", &DamaeController::originalMeshData)
      .Field("sleep", &DamaeController::sleep)
      .Field("maximumDamage", &DamaeController::maximumDamage)
      .Field("minimumCollisionForce", &DamaeController::minimumCollisionForce)
      .Field("damageMultiplier", &DamaeController::damageMultiplier)
      .Field("repairNow", &DamaeController::repairNow)
      .Field("localVector", &DamaeController::localVector)
      .Field("rot", &DamaeController::rot)
      .Method("DamageInit", &DamaeController::DamageInit)
      .Method("LoadOriginalMeshData", &DamaeController::LoadOriginalMeshData);
}
