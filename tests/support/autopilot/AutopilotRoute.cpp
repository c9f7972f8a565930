#include "support/autopilot/AutopilotRoute.h"

#include "engine/app/Engine.h"
#include "engine/nav/NavSystem.h"

namespace {

constexpr double kAskEvery = 0.5;       // seconds between path queries
constexpr float kTargetMoved = 1.f;     // metres the target may move before the path is asked again
constexpr float kCornerReached = 0.6f;  // a corner this close is passed

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

bool AutopilotRoute::Stale(glm::vec3 /*hero*/, glm::vec3 target, double now) const {
  return corners_.empty() || Flat(target, target_) > kTargetMoved || now - askedAt_ > kAskEvery;
}

glm::vec3 AutopilotRoute::Toward(glm::vec3 hero, glm::vec3 target, double now) {
  if (Stale(hero, target, now)) {
    const auto* nav = engine_.GetSystem<eng::NavSystem>();
    corners_ = nav && nav->hasNavMesh() ? nav->CalculatePath(hero, target) : std::vector<glm::vec3>{};
    target_ = target;
    askedAt_ = now;
  }
  // The path ends at the mesh point nearest the target; the last stretch goes straight at it (a key
  // hangs in the air, a goal volume may stand beside the mesh).
  while (!corners_.empty() && Flat(corners_.front(), hero) < kCornerReached) corners_.erase(corners_.begin());
  if (corners_.size() <= 1) return target;
  return corners_.front();
}
