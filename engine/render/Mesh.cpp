/*
 * Builds primitive meshes, merges meshes into one and derives normals and bounds from vertex data.
 * The generators fill a Builder with vertices and outward normals, let it settle the triangle
 * winding and take the mesh from Finish; Sphere, Capsule and Cylinder go through Lathe, which
 * spins an outline about the Y axis. Vertices, normals, uvs and colours are parallel arrays tied
 * together by index. The setters do not refresh the bounds, so RecalculateBounds has to follow a
 * change of vertices.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace eng {

namespace {

struct Builder {
  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> t;

  std::uint32_t Add(glm::vec3 p, glm::vec3 normal, glm::vec2 texcoord) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(texcoord);
    return static_cast<std::uint32_t>(v.size() - 1);
  }
  // Front faces wind clockwise seen from outside (left-handed), i.e. cross(b-a, c-a) points outwards;
  // the winding is chosen from the vertex normals so every generator stays simple.
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    // For a at the origin, b on +X and c on +Z with normals up, the cross product points to -Y,
    // the dot product is negative and b and c change places.
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0.f) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  // The corners must follow the outline in order, as the quad is cut along a-c.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  std::shared_ptr<Mesh> Finish(const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->setVertices(std::move(v));
    mesh->setNormals(std::move(n));
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(t));
    mesh->RecalculateBounds();
    return mesh;
  }
};

struct ProfilePoint {
  float radius, y;
  glm::vec2 normal;  // (outwards, up)
};

// Revolves a profile (top to bottom) about Y; each ring has a seam vertex for the texture.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  // Ring indices count from here, so the builder may already hold vertices. The profile needs at
  // least two points, since v is divided by its size minus one.
  const auto first = static_cast<std::uint32_t>(b.v.size());
  // The last vertex of a ring sits on the first but has u = 1 instead of 0; without it the final
  // segment would run the texture backwards.
  const auto ring = static_cast<std::uint32_t>(segments + 1);
  for (size_t i = 0; i < profile.size(); ++i) {
    const ProfilePoint& p = profile[i];
    for (int j = 0; j <= segments; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(phi), s = std::sin(phi);
      b.Add({p.radius * c, p.y, p.radius * s}, glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)),
            {static_cast<float>(j) / static_cast<float>(segments),
             1.f - static_cast<float>(i) / static_cast<float>(profile.size() - 1)});
    }
  }
  for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t a = first + i * ring + j, c = first + (i + 1) * ring + j;
      if (profile[i].radius <= 0.f)
        b.Tri(a, c + 1, c);  // pole: one triangle, no sliver
      else if (profile[i + 1].radius <= 0.f)
        b.Tri(a, a + 1, c);
      else
        b.Quad(a, a + 1, c + 1, c);
    }
}

// The top half runs theta from 0 to 90 degrees and the bottom half from 90 to 180, both downwards,
// so that they can be chained into one profile for Lathe.
void Hemisphere(std::vector<ProfilePoint>& out, int rings, float yOffset, bool top) {
  for (int i = 0; i <= rings; ++i) {
    const float theta = glm::half_pi<float>() * (top ? static_cast<float>(i) : static_cast<float>(rings + i)) /
                        static_cast<float>(rings);
    const float r = std::sin(theta), y = std::cos(theta);
    out.push_back({0.5f * r, 0.5f * y + yOffset, {r, y}});
  }
}

void Disc(Builder& b, float y, float up, int segments) {
  const std::uint32_t centre = b.Add({0.f, y, 0.f}, {0.f, up, 0.f}, {0.5f, 0.5f});
  for (int j = 0; j <= segments; ++j) {
    const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
    const float c = std::cos(phi), s = std::sin(phi);
    b.Add({0.5f * c, y, 0.5f * s}, {0.f, up, 0.f}, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
    b.Tri(centre, centre + 1 + j, centre + 2 + j);
}

}  // namespace

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.f));
  // Leftover indices that do not make a full triangle are ignored, and triangles that point past
  // the vertices are skipped.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const auto a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
    // Not normalised: larger faces weigh more, as they should.
    const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  // A vertex with no face, or whose faces cancel out, has no direction and gets straight up;
  // normalising its zero length would give NaN.
  for (auto& x : n) x = glm::length(x) > 0.f ? glm::normalize(x) : glm::vec3(0.f, 1.f, 0.f);
  setNormals(std::move(n));
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const auto& p : vertices_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  bounds_ = {};
  ++version_;
}

std::shared_ptr<Mesh> Mesh::Cube() {
  Builder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.f, -1.f}) {
      glm::vec3 n(0.f), u(0.f), w(0.f);
      n[axis] = sign;
      u[(axis + 1) % 3] = 1.f;
      w[(axis + 2) % 3] = 1.f;
      const glm::vec3 c = n * 0.5f;
      // For the +X face c is (0.5, 0, 0), u is +Y and w is +Z, so this corner is (0.5, -0.5,
      // -0.5). The -X face lists its corners in the same order, and Tri turns its winding over.
      const std::uint32_t a = b.Add(c - 0.5f * u - 0.5f * w, n, {0, 0});
      b.Add(c + 0.5f * u - 0.5f * w, n, {1, 0});
      b.Add(c + 0.5f * u + 0.5f * w, n, {1, 1});
      b.Add(c - 0.5f * u + 0.5f * w, n, {0, 1});
      b.Quad(a, a + 1, a + 2, a + 3);
    }
  return b.Finish("Cube");
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    // Lathe recognises a pole by a radius of zero or less, and sin(pi) in floats is not exactly
    // zero.
    const float r = i == 0 || i == rings ? 0.f : std::sin(theta), y = std::cos(theta);
    profile.push_back({0.5f * r, 0.5f * y, {r, y}});
  }
  Builder b;
  Lathe(b, profile, segments);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(1, rings);
  std::vector<ProfilePoint> profile;
  // The lower rim of the first half and the upper rim of the second, at y = 0.5 and -0.5, are
  // neighbouring rings, so Lathe joins them into the straight side.
  Hemisphere(profile, rings, 0.5f, true);
  Hemisphere(profile, rings, -0.5f, false);
  profile.front().radius = 0.f;
  profile.back().radius = 0.f;
  Builder b;
  Lathe(b, profile, segments);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
  segments = std::max(3, segments);
  Builder b;
  Lathe(b, {{0.5f, 1.f, {1.f, 0.f}}, {0.5f, -1.f, {1.f, 0.f}}}, segments);
  Disc(b, 1.f, 1.f, segments);
  Disc(b, -1.f, -1.f, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Plane(int subdivisions) {
  subdivisions = std::max(1, subdivisions);
  Builder b;
  const auto row = static_cast<std::uint32_t>(subdivisions + 1);
  for (int z = 0; z <= subdivisions; ++z)
    for (int x = 0; x <= subdivisions; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(subdivisions);
      const float w = static_cast<float>(z) / static_cast<float>(subdivisions);
      b.Add({10.f * u - 5.f, 0.f, 10.f * w - 5.f}, {0.f, 1.f, 0.f}, {u, w});
    }
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(subdivisions); ++z)
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(subdivisions); ++x) {
      // With 10 subdivisions a row has 11 vertices, so the cell at x = 0, z = 1 starts at vertex
      // 11.
      const std::uint32_t a = z * row + x;
      b.Quad(a, a + 1, a + row + 1, a + row);
    }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::Primitive(const std::string& name) {
  if (name == "Cube") return Cube();
  if (name == "Sphere") return Sphere();
  if (name == "Capsule") return Capsule();
  if (name == "Cylinder") return Cylinder();
  if (name == "Plane") return Plane();
  return nullptr;
}

}  // namespace eng

namespace eng {

namespace {
template <class T, class Get>
bool AllHave(const std::vector<CombineInstance>& sources, Get get) {
  // An empty mesh passes since both sizes are 0, and so does a list with no meshes.
  for (const auto& s : sources)
    if (s.mesh && get(*s.mesh).size() != s.mesh->vertices().size()) return false;
  return true;
}
}  // namespace

void Mesh::CombineMeshes(const std::vector<CombineInstance>& sources, bool /*mergeSubMeshes*/, bool useMatrices) {
  // An attribute kept for only some sources would no longer line up with the vertices by index, so
  // each is taken from all or dropped.
  const bool normals = AllHave<glm::vec3>(
      sources, [](const Mesh& m) -> const auto& { return m.normals(); });
  const bool uvs = AllHave<glm::vec2>(
      sources, [](const Mesh& m) -> const auto& { return m.uv(); });
  const bool colors = AllHave<glm::vec4>(
      sources, [](const Mesh& m) -> const auto& { return m.colors(); });
  // Gathered in local arrays first: this mesh may be one of the sources and must stay readable
  // until Clear.
  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec4> c;
  std::vector<std::uint32_t> t;
  for (const auto& s : sources) {
    if (!s.mesh) continue;
    const Mesh& m = *s.mesh;
    // Taken before this source's vertices are added; with two cubes of 24 vertices, the second
    // one's index 0 becomes 24.
    const auto offset = static_cast<std::uint32_t>(v.size());
    const glm::mat4 place = useMatrices ? s.transform : glm::mat4(1.f);
    // The inverse transpose keeps normals perpendicular under uneven scale: with a scale of (2, 1,
    // 1), (0.71, 0.71, 0) becomes (0.45, 0.89, 0) once normalised.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
    for (const auto& p : m.vertices()) v.push_back(glm::vec3(place * glm::vec4(p, 1.f)));
    if (normals)
      for (const auto& x : m.normals()) n.push_back(glm::normalize(turn * x));
    if (uvs) uv.insert(uv.end(), m.uv().begin(), m.uv().end());
    if (colors) c.insert(c.end(), m.colors().begin(), m.colors().end());
    for (auto i : m.triangles()) t.push_back(i + offset);
  }
  const bool any = !v.empty();
  Clear();
  setVertices(std::move(v));
  setTriangles(std::move(t));
  if (normals && any) setNormals(std::move(n));
  if (uvs && any) setUv(std::move(uv));
  if (colors && any) setColors(std::move(c));
  RecalculateBounds();
}

}  // namespace eng
