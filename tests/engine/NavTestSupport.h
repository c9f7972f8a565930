/*
 * Supplies the type registration and the JSON of scene objects that the navigation tests write
 * into a scene file and load.
 */
#pragma once

// Scene pieces shared by the navigation tests: boxes (walkable or obstacles) and agents, as scene JSON.

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/Platform.h"
#include "engine/reflect/TypeInfo.h"

namespace navtest {

inline void Register(eng::TypeRegistry& r) {
  eng::RegisterPhysicsTypes(r);
  eng::RegisterNavTypes(r);
}

// p is the centre of the box, so a floor of height 1 sits at y = -0.5 to have its top at 0.
inline nlohmann::json Box(const std::string& name, glm::vec3 p, glm::vec3 size, bool walkable) {
  nlohmann::json components =
      nlohmann::json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}});
  if (walkable) components.push_back({{"type", "NavMeshWalkable"}});
  return {{"name", name}, {"transform", {{"position", {p.x, p.y, p.z}}}}, {"components", components}};
}

// The agent is the first component; tests change its other fields through index 0.
inline nlohmann::json Agent(const std::string& name, glm::vec3 p, float stoppingDistance = 0.f) {
  return {{"name", name},
          {"transform", {{"position", {p.x, p.y, p.z}}}},
          {"components",
           nlohmann::json::array({{{"type", "NavMeshAgent"}, {"fields", {{"stoppingDistance", stoppingDistance}}}}})}};
}

}  // namespace navtest
