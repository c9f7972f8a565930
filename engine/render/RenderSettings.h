#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace eng {

// Scene-wide look: ambient light and distance fog, from the scene file's top-level "settings":
// {"ambientLight": [r,g,b], "fog": true, "fogColor": [r,g,b], "fogMode": "Linear" | "ExponentialSquared",
//  "fogDensity": 0.01, "fogStartDistance": 0, "fogEndDistance": 300, "shadowDistance": 60}
struct RenderSettings {
  enum class FogMode { Linear = 0, ExponentialSquared = 1 };

  glm::vec3 ambientLight{0.35f, 0.38f, 0.45f};
  bool fog = false;
  glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.f;
  float fogEndDistance = 300.f;
  // Shadows are cast within this distance of the viewing camera.
  float shadowDistance = 60.f;

  // Missing keys keep their defaults; throws std::invalid_argument for a wrong kind of value.
  static RenderSettings FromJson(const nlohmann::json& settings);
  // Share of the fog colour at this distance (0 = none), as the shaders compute it.
  float FogFactor(float distance) const;
};

}  // namespace eng
