#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace modelgen {

// Builds a flat-shaded, vertex-coloured mesh from solid parts. Every face gets its own vertices
// (one normal per face: the low-poly look), and parts go through the current transform.
class ModelKit {
 public:
  using Color = glm::vec4;

  // Parts added until the matching Pop go through m (after the transforms pushed before).
  void Push(const glm::mat4& m);
  void Pop();

  // A planar convex polygon whose front faces `outward` (local coordinates).
  void Face(const std::vector<glm::vec3>& points, Color c, glm::vec3 outward);
  // A flat quad of w x h around `center`, facing `normal`, its height along `up`.
  void Panel(glm::vec3 center, glm::vec3 normal, glm::vec3 up, float w, float h, Color c);
  // A convex polygon in the local XY plane at depth z, facing +Z (decals and emblems).
  void Flat(const std::vector<glm::vec2>& polygon, float z, Color c);

  void Box(glm::vec3 center, glm::vec3 size, Color c);
  // A box of base baseSize (x, z) standing on baseCenter whose top is topSize, shifted by topShift:
  // tapers, wedges, cabins and roofs (a zero top side makes a ridge or a point).
  void Frustum(glm::vec3 baseCenter, glm::vec2 baseSize, glm::vec2 topSize, float height, Color c,
               glm::vec2 topShift = glm::vec2(0.f));
  // Along local +Y from baseCenter; radiusTop 0 makes a cone.
  void Cylinder(glm::vec3 baseCenter, float radiusBottom, float radiusTop, float height, int segments, Color c);
  void Ellipsoid(glm::vec3 center, glm::vec3 radii, int segments, int rings, Color c);
  // The upper half of an ellipsoid, open at its base: a shell over something (caps, hoods, hair).
  void Dome(glm::vec3 center, glm::vec3 radii, int segments, int rings, Color c);

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  std::shared_ptr<eng::Mesh> Finish(const std::string& name) const;

 private:
  // The first `drawn` of `rings` bands of an ellipsoid, from its top.
  void Bands(glm::vec3 center, glm::vec3 radii, int segments, int rings, int drawn, Color c);

  std::vector<glm::mat4> stack_{glm::mat4(1.f)};
  std::vector<glm::vec3> vertices_, normals_;
  std::vector<glm::vec4> colors_;
  std::vector<std::uint32_t> triangles_;
};

}  // namespace modelgen
