#include "state/BuildSettings.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

std::string BuildSettings::Get(eng::Engine& engine, std::string_view name) {
  // Read on demand: only button presses ask, and a missing file must not stop a screen.
  nlohmann::json doc;
  try {
    doc = eng::Resources::ReadJson(engine.resources().root() / "scenes" / "build.json");
  } catch (const eng::SceneError& e) {
    spdlog::warn("build settings: {}", e.what());
    return {};
  }
  const std::string key(name);
  if (!doc.contains("settings") || !doc["settings"].contains(key) || !doc["settings"][key].is_string()) {
    spdlog::warn("build settings: no text setting \"{}\"", key);
    return {};
  }
  return doc["settings"][key].get<std::string>();
}
