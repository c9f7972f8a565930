// Mesh primitives (counts, bounds, outward winding) and the normal/bounds recalculation.

#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "engine/render/Mesh.h"

namespace {

// Builds meshes and checks their geometry: the primitives against a shared table of sizes and
// bounds, then normals and bounds recalculated from vertices and triangles. Two tests walk the
// table by name, and a count of -1 skips that comparison. The remaining tests set up a cube or a
// few hand-placed vertices whose right answer can be worked out on paper.
struct PrimitiveCase {
  std::string name;
  int vertices;  // -1: not fixed by the documented shape
  int indices;
  glm::vec3 min, max;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.y, b.y, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.z, b.z, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
}

const std::vector<PrimitiveCase>& Primitives() {
  // The cube has 6 faces with 4 vertices and 2 triangles each: 24 vertices, 36 indices. The
  // plane's numbers fit a grid of 10 by 10 squares: 11 * 11 = 121 corners and 10 * 10 * 2 * 3 =
  // 600 indices.
  static const std::vector<PrimitiveCase> cases = {
      {"Cube", 24, 36, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Sphere", -1, -1, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Capsule", -1, -1, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
      {"Cylinder", -1, -1, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
      {"Plane", 121, 600, {-5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}},
  };
  return cases;
}

TEST(MeshPrimitive, CountsAndBoundsMatchTheDocumentedShapes) {
  for (const auto& c : Primitives()) {
    SCOPED_TRACE(c.name);
    auto mesh = eng::Mesh::Primitive(c.name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), c.name);
    if (c.vertices >= 0) {
      EXPECT_EQ(mesh->vertexCount(), c.vertices);
    }
    if (c.indices >= 0) {
      EXPECT_EQ(mesh->triangles().size(), static_cast<size_t>(c.indices));
    }
    EXPECT_EQ(mesh->triangles().size() % 3, 0u);
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    // The winding test below uses these indices without a range check, so it relies on this
    // holding.
    for (auto i : mesh->triangles()) ASSERT_LT(i, mesh->vertices().size());
    ExpectNear(mesh->bounds().min(), c.min, 1e-3f);
    ExpectNear(mesh->bounds().max(), c.max, 1e-3f);
  }
}

// Every primitive is convex around the origin, so a front face (clockwise seen from outside, i.e.
// cross(b-a, c-a) outwards) points away from the centre; the plane's faces point up.
TEST(MeshPrimitive, EveryTriangleFacesOutwards) {
  for (const auto& c : Primitives()) {
    SCOPED_TRACE(c.name);
    auto mesh = eng::Mesh::Primitive(c.name);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    int checked = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      if (glm::length(face) < 1e-7f) continue;
      // The triangle's centre serves as the outward direction. For the plane it lies in the
      // surface itself and the dot product would be 0, so up is used instead.
      const glm::vec3 outwards = c.name == "Plane" ? glm::vec3(0, 1, 0) : (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.f;
      ASSERT_GT(glm::dot(face, outwards), 0.f) << "triangle " << i / 3;
      ++checked;
    }
    // A triangle skipped for having no area leaves the count short, so primitives may not contain
    // one.
    EXPECT_EQ(checked * 3, static_cast<int>(t.size()));
  }
}

TEST(MeshPrimitive, RoundShapesKeepTheirRadius) {
  auto sphere = eng::Mesh::Sphere(12, 8);
  for (const auto& p : sphere->vertices()) EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
  auto capsule = eng::Mesh::Capsule(12, 4);
  for (const auto& p : capsule->vertices()) {
    // Nearest point on the capsule's core line: the top at y = 1 clamps to 0.5, which leaves a
    // distance of 0.5.
    const glm::vec3 axis(0.f, glm::clamp(p.y, -0.5f, 0.5f), 0.f);
    EXPECT_NEAR(glm::length(p - axis), 0.5f, 1e-5f) << glm::to_string(p);
  }
  EXPECT_EQ(eng::Mesh::Primitive("Teapot"), nullptr);
}

TEST(MeshNormals, RecalculatedCubeNormalsAreTheFaceNormals) {
  auto cube = eng::Mesh::Cube();
  const auto original = cube->normals();
  // Emptied first, so normals left from construction cannot pass for recalculated ones; original
  // is a copy and keeps them.
  cube->setNormals({});
  cube->RecalculateNormals();
  ASSERT_EQ(cube->normals().size(), 24u);
  int up = 0;
  for (size_t i = 0; i < 24; ++i) {
    ExpectNear(cube->normals()[i], original[i]);
    // The four vertices of the top face have the top face's normal.
    if (cube->vertices()[i].y > 0.49f && original[i].y > 0.5f) {
      ExpectNear(cube->normals()[i], {0, 1, 0});
      ++up;
    }
  }
  // Side faces also have vertices at the top, but their normals point sideways, so four remain.
  // The count also proves that the branch above ran.
  EXPECT_EQ(up, 4);
}

TEST(MeshNormals, SharedVerticesAverageTheirFaces) {
  // Two triangles folded along the X axis: one facing +Y, one facing +Z; the shared edge gets the mean.
  eng::Mesh m;
  m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}});
  // The first triangle gives cross((1,0,0), (0,0,-1)) = (0,1,0), the second cross((0,1,0),
  // (1,0,0)) = (0,0,-1).
  m.setTriangles({0, 1, 2, 0, 3, 1});  // clockwise seen from outside, like the primitives
  m.RecalculateNormals();
  ExpectNear(m.normals()[2], {0, 1, 0});
  ExpectNear(m.normals()[3], {0, 0, -1});
  // Both triangles have the same area, so weighting by area or not gives the same mean.
  ExpectNear(m.normals()[0], glm::normalize(glm::vec3(0, 1, -1)));
}

TEST(MeshBounds, FollowTheVerticesAndVersionBumpsOnEveryChange) {
  eng::Mesh m("Custom");
  const auto v0 = m.version();
  m.setVertices({{1, 2, 3}, {-1, 4, 0}, {0, 0, 5}});
  EXPECT_GT(m.version(), v0);
  m.RecalculateBounds();
  ExpectNear(m.bounds().min(), {-1, 0, 0});
  ExpectNear(m.bounds().max(), {1, 4, 5});
  ExpectNear(m.bounds().center, {0, 2, 2.5f});
  const auto v1 = m.version();
  m.Clear();
  EXPECT_GT(m.version(), v1);
  EXPECT_EQ(m.vertexCount(), 0);
  // With no vertices the bounds must collapse to zero size and not keep the old extents.
  m.RecalculateBounds();
  ExpectNear(m.bounds().extents, {0, 0, 0});
}

}  // namespace
