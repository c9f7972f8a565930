#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace eng {

const std::shared_ptr<Mesh>& MeshCollider::sharedMesh() const {
  if (!mesh.empty() && loadedName_ != mesh) {
    loadedName_ = mesh;
    mesh_ = Mesh::Primitive(mesh);
  }
  if (mesh_) return mesh_;
  // Without a mesh of its own, the collider takes the object's rendered one, so scenes name it once.
  if (const MeshFilter* filter = gameObject().GetComponent<MeshFilter>()) return filter->sharedMesh();
  return mesh_;
}

void MeshCollider::setMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  mesh.clear();
  loadedName_.clear();
}

void MeshCollider::Describe(ClassBuilder<MeshCollider>& c) {
  DescribeBase(c);
  c.Field("mesh", &MeshCollider::mesh);
}

}  // namespace eng
