#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCodec.h"

namespace eng {

// Holds the mesh an object's MeshRenderer draws (and a MeshCollider may use).
class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
  void setSharedMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

  std::shared_ptr<Mesh> mesh;

  static void Describe(ClassBuilder<MeshFilter>& c) { c.Field("mesh", &MeshFilter::mesh); }
};

}  // namespace eng
