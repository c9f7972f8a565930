#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace eng {

class Mesh;

// One source of Mesh::CombineMeshes: a mesh and where it goes.
struct CombineInstance {
  std::shared_ptr<Mesh> mesh;
  int subMeshIndex = 0;  // meshes here have one sub-mesh
  glm::mat4 transform{1.f};
};

}  // namespace eng
