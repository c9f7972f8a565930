#pragma once

// The walk to a target along the navigation mesh: a path asked for again when the target moves or
// the hero strays, and the next corner to head for.

#include <glm/glm.hpp>
#include <vector>

namespace eng {
class Engine;
}

class AutopilotRoute {
 public:
  explicit AutopilotRoute(eng::Engine& engine) : engine_(engine) {}
  // The point to head for now on the way from `hero` to `target`.
  glm::vec3 Toward(glm::vec3 hero, glm::vec3 target, double now);
  void Clear() { corners_.clear(); }

 private:
  bool Stale(glm::vec3 hero, glm::vec3 target, double now) const;

  eng::Engine& engine_;
  std::vector<glm::vec3> corners_;
  glm::vec3 target_{0.f};
  double askedAt_ = -1.0;
};
