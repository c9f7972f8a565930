/*
 * Answers ray and point queries by scanning the world's enabled BoxCollider2D objects and keeping
 * the nearest hit. The planar query flattens a box to its four world corners in XY and tests their
 * edges, while the 3D query crosses the ray with the box's own plane and lets the collider judge
 * the crossing point. Nothing is kept between calls, so a query costs a full scan.
 */
#include "engine/ui/Physics2D.h"

#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/ui/BoxCollider2D.h"

namespace eng {

namespace {

template <class F>
void ForEachCollider(const World& world, F&& f) {
  for (BoxCollider2D* c : world.FindObjectsOfType<BoxCollider2D>())
    if (c->enabled() && !c->destroyPending()) f(*c);
}

bool InsideQuad(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
  // Holds the first non-zero side test; the other edges must agree with it, so the corners may
  // wind either way.
  float sign = 0.f;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = q[i], b = q[(i + 1) % 4];
    const float s = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A point exactly on an edge's line does not vote, so border points count as inside.
    if (s == 0.f) continue;
    if (sign == 0.f)
      sign = s;
    else if ((s > 0.f) != (sign > 0.f))
      return false;
  }
  // Still zero when the quad is collapsed and p lies on its line: that is not a hit.
  return sign != 0.f;
}

// Distance along a unit direction to the segment a-b, if the ray crosses it.
std::optional<float> RaySegment(glm::vec2 o, glm::vec2 d, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 e = b - a;
  const float denom = d.x * e.y - d.y * e.x;
  if (std::abs(denom) < 1e-9f) return std::nullopt;
  const glm::vec2 ao = a - o;
  // Solves o + d*t = a + e*u. From (0,0) along (1,0) to the segment (2,-1)-(2,1), denom is 2, t is
  // 2 and u is 0.5.
  const float t = (ao.x * e.y - ao.y * e.x) / denom;
  const float u = (ao.x * d.y - ao.y * d.x) / denom;
  if (t < 0.f || u < 0.f || u > 1.f) return std::nullopt;
  return t;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(const World& world, glm::vec2 origin, glm::vec2 direction, float distance) {
  const float len = glm::length(direction);
  // A near-zero direction becomes zero instead of dividing by it; then only the inside test can
  // hit.
  const glm::vec2 d = len > 1e-9f ? direction / len : glm::vec2(0.f);
  RaycastHit2D best;
  ForEachCollider(world, [&](BoxCollider2D& c) {
    const auto w = c.WorldCorners();
    const std::array<glm::vec2, 4> q = {glm::vec2(w[0]), glm::vec2(w[1]), glm::vec2(w[2]), glm::vec2(w[3])};
    std::optional<float> t;
    if (InsideQuad(q, origin))
      t = 0.f;
    else if (len > 1e-9f)
      for (int i = 0; i < 4; ++i)
        if (auto s = RaySegment(origin, d, q[i], q[(i + 1) % 4]); s && (!t || *s < *t)) t = s;
    // Only a strictly nearer hit replaces the best, so on a tie the collider visited first stays.
    if (!t || *t > distance || (best && *t >= best.distance)) return;
    best = RaycastHit2D{&c, glm::vec3(origin + d * *t, 0.f), *t};
  });
  return best;
}

RaycastHit2D Physics2D::Raycast(const World& world, const Ray& ray, float distance) {
  RaycastHit2D best;
  ForEachCollider(world, [&](BoxCollider2D& c) {
    const glm::vec3 n = c.transform().forward();
    const float denom = glm::dot(ray.direction, n);
    // The ray runs parallel to the box's plane and has no single crossing.
    if (std::abs(denom) < 1e-9f) return;
    const float t = glm::dot(c.worldCenter() - ray.origin, n) / denom;
    if (t < 0.f || t > distance || (best && t >= best.distance)) return;
    const glm::vec3 p = ray.GetPoint(t);
    if (c.ContainsLocalXY(p)) best = RaycastHit2D{&c, p, t};
  });
  return best;
}

BoxCollider2D* Physics2D::OverlapPoint(const World& world, glm::vec2 point) {
  // Hits on a point are all at distance 0, so among overlapping boxes the first visited wins.
  return Raycast(world, point, glm::vec2(0.f)).collider;
}

}  // namespace eng
