/*
 * Builds low-poly meshes from shapes given in local coordinates. Each shape is cut into flat
 * polygons that end in Face, the one place that applies the current transform, settles the winding
 * and appends to the vertex, normal, colour and triangle arrays. Box goes through Frustum, while
 * Ellipsoid and Dome go through Bands.
 */
#include "tools/modelgen/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <stdexcept>

namespace modelgen {

// Each entry holds the whole product so far, so the newest transform acts on a point first:
// Push(A), Push(B) gives A * B * p.
void ModelKit::Push(const glm::mat4& m) { stack_.push_back(stack_.back() * m); }

void ModelKit::Pop() {
  // The identity at the bottom must stay, since Push and Face read stack_.back() unchecked.
  if (stack_.size() == 1) throw std::logic_error("ModelKit::Pop without Push");
  stack_.pop_back();
}

void ModelKit::Face(const std::vector<glm::vec3>& points, Color c, glm::vec3 outward) {
  if (points.size() < 3) return;
  const glm::mat4& m = stack_.back();
  std::vector<glm::vec3> p;
  p.reserve(points.size());
  for (const auto& q : points) p.push_back(glm::vec3(m * glm::vec4(q, 1.f)));
  // Inverse transpose, so the direction stays perpendicular to its face under uneven scaling; m
  // must be invertible. Only its sign against n counts, so `outward` need not be unit length.
  const glm::vec3 out = glm::transpose(glm::inverse(glm::mat3(m))) * outward;
  // Newell's normal of the polygon as given; reversed when it faces away from `outward`.
  glm::vec3 n(0.f);
  // The sum's length is twice the area: a unit square gives 2. Coinciding corners add nothing, so
  // collapsed quads still get a normal.
  for (size_t i = 0; i < p.size(); ++i) n += glm::cross(p[i], p[(i + 1) % p.size()]);
  if (glm::length(n) < 1e-9f) return;
  if (glm::dot(n, out) < 0.f) {
    std::reverse(p.begin(), p.end());
    n = -n;
  }
  n = glm::normalize(n);
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  for (const auto& q : p) {
    vertices_.push_back(q);
    normals_.push_back(n);
    colors_.push_back(c);
  }
  // Front faces: cross(b - a, c - a) points outwards.
  for (std::uint32_t i = 1; i + 1 < p.size(); ++i) {
    // A quad with two equal corners, as beside a Frustum's ridge end, keeps one triangle of its
    // fan.
    if (glm::length(glm::cross(p[i] - p[0], p[i + 1] - p[0])) < 1e-10f) continue;
    triangles_.insert(triangles_.end(), {first, first + i, first + i + 1});
  }
}

void ModelKit::Panel(glm::vec3 center, glm::vec3 normal, glm::vec3 up, float w, float h, Color c) {
  const glm::vec3 u = glm::normalize(up) * (h * 0.5f);
  // With up = +Y and normal = +Z this is +X. The two must not be parallel, or there is no width
  // direction left to normalize.
  const glm::vec3 r = glm::normalize(glm::cross(up, normal)) * (w * 0.5f);
  Face({center - r - u, center + r - u, center + r + u, center - r + u}, c, normal);
}

void ModelKit::Flat(const std::vector<glm::vec2>& polygon, float z, Color c) {
  std::vector<glm::vec3> p;
  for (const auto& q : polygon) p.push_back({q.x, q.y, z});
  Face(p, c, {0.f, 0.f, 1.f});
}

void ModelKit::Box(glm::vec3 center, glm::vec3 size, Color c) {
  Frustum(center - glm::vec3(0.f, size.y * 0.5f, 0.f), {size.x, size.z}, {size.x, size.z}, size.y, c);
}

void ModelKit::Frustum(glm::vec3 b, glm::vec2 bs, glm::vec2 ts, float h, Color c, glm::vec2 shift) {
  const glm::vec2 hb = bs * 0.5f, ht = ts * 0.5f;
  const glm::vec3 t = b + glm::vec3(shift.x, h, shift.y);
  // Corners counter-clockwise from (-x, -z), bottom then top.
  const glm::vec2 sign[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  glm::vec3 lo[4], hi[4];
  for (int i = 0; i < 4; ++i) {
    lo[i] = b + glm::vec3(sign[i].x * hb.x, 0.f, sign[i].y * hb.y);
    hi[i] = t + glm::vec3(sign[i].x * ht.x, 0.f, sign[i].y * ht.y);
  }
  // The solid is convex, so the way from its centre to a face's middle always points outwards,
  // even with a shifted top.
  const glm::vec3 centre = (b + t) * 0.5f;
  auto face = [&](std::vector<glm::vec3> p) {
    glm::vec3 mid(0.f);
    for (const auto& q : p) mid += q;
    Face(p, c, mid / static_cast<float>(p.size()) - centre);
  };
  face({lo[0], lo[1], lo[2], lo[3]});
  face({hi[0], hi[1], hi[2], hi[3]});
  for (int i = 0; i < 4; ++i) face({lo[i], lo[(i + 1) % 4], hi[(i + 1) % 4], hi[i]});
}

void ModelKit::Cylinder(glm::vec3 b, float rb, float rt, float h, int segments, Color c) {
  std::vector<glm::vec3> bottom, top;
  for (int i = 0; i < segments; ++i) {
    const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const glm::vec3 dir(std::cos(a), 0.f, std::sin(a));
    bottom.push_back(b + dir * rb);
    top.push_back(b + dir * rt + glm::vec3(0.f, h, 0.f));
  }
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    // Corners sit at half steps, so side i, between corners i + 0.5 and i + 1.5, faces step i + 1.
    const float a = glm::two_pi<float>() * (static_cast<float>(i) + 1.f) / static_cast<float>(segments);
    // The y part tilts the normal with the slope: rb 1, rt 0, h 2 gives 0.5. The max keeps a zero
    // height from dividing by zero.
    Face({bottom[i], bottom[j], top[j], top[i]}, c, {std::cos(a), (rb - rt) / std::max(h, 1e-4f), std::sin(a)});
  }
  Face(bottom, c, {0.f, -1.f, 0.f});
  Face(top, c, {0.f, 1.f, 0.f});
}

void ModelKit::Ellipsoid(glm::vec3 center, glm::vec3 radii, int segments, int rings, Color c) {
  Bands(center, radii, segments, rings, rings, c);
}

void ModelKit::Dome(glm::vec3 center, glm::vec3 radii, int segments, int rings, Color c) {
  // Twice the bands, half of them drawn: 3 rings make 6 bands of 30 degrees, and the first 3 stop
  // at the equator.
  Bands(center, radii, segments, 2 * rings, rings, c);
}

void ModelKit::Bands(glm::vec3 center, glm::vec3 radii, int segments, int rings, int drawn, Color c) {
  auto point = [&](int ring, int seg) {
    const float th = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    const float ph = glm::two_pi<float>() * (static_cast<float>(seg) + 0.5f) / static_cast<float>(segments);
    return glm::vec3(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
  };
  for (int r = 0; r < drawn; ++r)
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 u[4] = {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
      std::vector<glm::vec3> p;
      glm::vec3 mid(0.f);
      for (const auto& q : u) {
        p.push_back(center + q * radii);
        mid += q;
      }
      // An ellipsoid's normal is the unit-sphere point divided by the radii, so no radius may be
      // zero.
      Face(p, c, mid / radii);
    }
}

std::shared_ptr<eng::Mesh> ModelKit::Finish(const std::string& name) const {
  auto mesh = std::make_shared<eng::Mesh>(name);
  mesh->setVertices(vertices_);
  mesh->setNormals(normals_);
  mesh->setColors(colors_);
  mesh->setTriangles(triangles_);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace modelgen
