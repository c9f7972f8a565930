#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/MeshFilter.h"
#include "levels/originalMeshVerts.h"

namespace eng {
class Mesh;
}

// Dents a vehicle's own meshes where solid contacts land: vertices near each contact point move
// along the impact, harder for square hits, never further than maximumDamage from where they began.
class DamaeController : public eng::Behaviour {
 public:
  bool useDamage = true;
  std::vector<eng::Ref<eng::MeshFilter>> deformableMeshFilters;
  float randomizeVertices = 1.f;
  float damageRadius = 0.5f;
  float minimumVertDistanceForDamagedMesh = 0.002f;
  std::vector<glm::vec3> colliderVerts;
  std::vector<originalMeshVerts> originalMeshData;
  bool sleep = true;
  float maximumDamage = 0.5f;
  float minimumCollisionForce = 1.f;
  float damageMultiplier = 1.f;
  bool repairNow = false;
  glm::vec3 localVector{0.f};
  glm::quat rot{1.f, 0.f, 0.f, 0.f};

  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void DamageInit();
  void LoadOriginalMeshData();
  void DeformMesh(eng::Mesh& mesh, const std::vector<glm::vec3>& originalMesh, const eng::Collision& collision,
                  float cos, const eng::Transform& meshTransform, glm::quat rot, glm::vec3 MeshScale);

  static void Describe(eng::ClassBuilder<DamaeController>& c);

 private:
  glm::vec3 Jitter();
  void Limit(glm::vec3& v, glm::vec3 original) const;
};
