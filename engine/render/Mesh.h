#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CombineInstance.h"

namespace eng {

// Axis-aligned box, in the mesh's own space.
struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
};

// Triangle mesh data the game can read and write (vertices, triangles, normals), shared by
// renderers, mesh colliders and the merging behaviours. Indices are 32-bit, so large merged groups fit.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  void setVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    ++version_;
  }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  void setTriangles(std::vector<std::uint32_t> t) {
    triangles_ = std::move(t);
    ++version_;
  }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  void setNormals(std::vector<glm::vec3> n) {
    normals_ = std::move(n);
    ++version_;
  }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  void setUv(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    ++version_;
  }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  void setColors(std::vector<glm::vec4> c) {
    colors_ = std::move(c);
    ++version_;
  }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const Bounds& bounds() const { return bounds_; }

  void RecalculateNormals();
  void RecalculateBounds();
  void Clear();
  // Replaces this mesh with all sources in one (sub-)mesh; with matrices, positions and normals are
  // transformed. Normals, uvs and colours are kept only when every source has them. Null meshes are skipped.
  void CombineMeshes(const std::vector<CombineInstance>& sources, bool mergeSubMeshes = true, bool useMatrices = true);
  // Bumped on every change, so GPU copies and collision shapes know when to rebuild.
  std::uint64_t version() const { return version_; }

  // Primitives centred on the origin, unit size:
  // cube 1x1x1 (24 vertices, 36 indices), sphere of diameter 1, capsule of height 2 and
  // diameter 1 along Y, cylinder of height 2 and diameter 1 along Y, plane 10x10 on XZ facing +Y.
  static std::shared_ptr<Mesh> Cube();
  static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Capsule(int segments = 24, int rings = 8);
  static std::shared_ptr<Mesh> Cylinder(int segments = 24);
  static std::shared_ptr<Mesh> Plane(int subdivisions = 10);
  // By name: "Cube", "Sphere", "Capsule", "Cylinder", "Plane"; nullptr otherwise.
  static std::shared_ptr<Mesh> Primitive(const std::string& name);

 private:
  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> triangles_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec4> colors_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

}  // namespace eng
