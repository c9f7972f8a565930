#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace eng {

class Collider;
class World;

// Internal: world-space triangles the bake rasterises, each walkable or an obstacle.
class NavGeometry {
 public:
  // Every static solid collider on an active object of the world.
  static NavGeometry FromWorld(const World& world);

  // Skips a triangle with a coordinate that is not finite: it would poison the level's bounds.
  void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool walkable);
  bool hasWalkable() const;

  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices each
  std::vector<bool> walkable;   // per triangle

 private:
  void AddCollider(const Collider& c, bool walkable);
  void AddBox(const glm::mat4& m, glm::vec3 center, glm::vec3 half, bool walkable);
};

}  // namespace eng
