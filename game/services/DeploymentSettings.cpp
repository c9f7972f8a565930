/*
 * Reads the deployment record from the engine's assets and lays the run's publisher option over
 * it, so the option beats the file and the file beats the built-in defaults.
 */
#include "services/DeploymentSettings.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "services/RecordJson.h"
#include "services/TextFile.h"

DeploymentSettings DeploymentSettings::Load(const eng::Engine& engine) {
  const auto path = engine.options().assetsDir / kFile;
  std::string why;
  std::optional<DeploymentSettings> read = RecordJson::Parse<DeploymentSettings>(TextFile::Read(path), &why);
  if (!read) {
    spdlog::warn("deployment settings {}: {}; using the defaults", path.string(), why);
    // From here on `read` holds a record in both cases, which the lines below rely on when they
    // dereference it.
    read.emplace();
  }
  if (!engine.options().publisher.empty()) read->publisher = engine.options().publisher;
  return *read;
}

const std::string& DeploymentSettings::NextSceneFor(const std::string& screenSet) const {
  // Any name other than "services", the empty one included, gets the classic scene.
  return screenSet == "services" ? NextScene.services : NextScene.classic;
}
