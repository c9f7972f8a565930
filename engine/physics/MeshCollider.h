#pragma once

#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

class Mesh;

// Triangles of a mesh. Static objects collide with the exact triangles; under a body the convex hull is used.
// The mesh comes from setMesh, else the primitive named in the scene field "mesh", else the MeshFilter.
class MeshCollider : public Collider {
 public:
  std::string mesh;  // primitive name ("Cube", "Plane", ...) used when no mesh was set in code

  const std::shared_ptr<Mesh>& sharedMesh() const;
  void setMesh(std::shared_ptr<Mesh> m);

  static void Describe(ClassBuilder<MeshCollider>& c);

 private:
  mutable std::shared_ptr<Mesh> mesh_;
  mutable std::string loadedName_;
};

}  // namespace eng
