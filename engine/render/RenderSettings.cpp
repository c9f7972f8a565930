/*
 * Turns a scene's settings JSON into a RenderSettings and computes fog strength from it. FromJson
 * starts from the defaults and replaces a field only when its key is there, with the types checked
 * before the values are read. A wrong value throws, so no partly filled settings reach the caller.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

namespace {
glm::vec3 Colour(const nlohmann::json& j, const char* key, glm::vec3 fallback) {
  if (!j.contains(key)) return fallback;
  const auto& v = j[key];
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    throw std::invalid_argument(std::string("settings.") + key + ": expected [r, g, b], got " + v.dump());
  for (const auto& x : v)
    if (!x.is_number()) throw std::invalid_argument(std::string("settings.") + key + ": not a number: " + x.dump());
  // A fourth component is accepted and checked but dropped: [1, 0, 0, 0.5] gives (1, 0, 0).
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}
float Number(const nlohmann::json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw std::invalid_argument(std::string("settings.") + key + ": expected a number");
  return j[key].get<float>();
}
}  // namespace

RenderSettings RenderSettings::FromJson(const nlohmann::json& j) {
  RenderSettings s;
  if (j.is_null()) return s;
  if (!j.is_object()) throw std::invalid_argument("settings: expected an object, got " + j.dump());
  s.ambientLight = Colour(j, "ambientLight", s.ambientLight);
  s.fogColor = Colour(j, "fogColor", s.fogColor);
  if (j.contains("fog")) {
    if (!j["fog"].is_boolean()) throw std::invalid_argument("settings.fog: expected true or false");
    s.fog = j["fog"].get<bool>();
  }
  if (j.contains("fogMode")) {
    // A value that is not a string becomes empty text here, so it ends in the same error as an
    // unknown mode.
    const std::string mode = j["fogMode"].is_string() ? j["fogMode"].get<std::string>() : "";
    if (mode == "Linear")
      s.fogMode = FogMode::Linear;
    else if (mode == "ExponentialSquared")
      s.fogMode = FogMode::ExponentialSquared;
    else
      throw std::invalid_argument("settings.fogMode: expected \"Linear\" or \"ExponentialSquared\", got " +
                                  j["fogMode"].dump());
  }
  s.fogDensity = Number(j, "fogDensity", s.fogDensity);
  s.fogStartDistance = Number(j, "fogStartDistance", s.fogStartDistance);
  s.fogEndDistance = Number(j, "fogEndDistance", s.fogEndDistance);
  s.shadowDistance = Number(j, "shadowDistance", s.shadowDistance);
  if (s.shadowDistance <= 0.f) throw std::invalid_argument("settings.shadowDistance: must be positive");
  return s;
}

float RenderSettings::FogFactor(float distance) const {
  if (!fog) return 0.f;
  if (fogMode == FogMode::Linear) {
    // The minimum span prevents a division by zero when start and end are equal. With start 0 and
    // end 300, a distance of 75 gives 0.25.
    const float span = std::max(1e-4f, fogEndDistance - fogStartDistance);
    return std::clamp((distance - fogStartDistance) / span, 0.f, 1.f);
  }
  // Density 0.01 at distance 100 gives d = 1 and a factor of 1 - 1/e, about 0.63.
  const float d = fogDensity * distance;
  return std::clamp(1.f - std::exp(-d * d), 0.f, 1.f);
}

}  // namespace eng
