#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/GameData.h"

// Keeps the services layer's own record in "/GameData.dat" in the data folder: loaded (or
// created) at start, saved when the game goes to the background or quits. A damaged file becomes
// a default record, with a log line.
class GameDataHandler : public eng::Behaviour {
 public:
  static eng::Ref<GameDataHandler> Instance;

  std::optional<::GameData> GameData;

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Loads the local record, or a new one, and saves it.
  void NoInternetLoadGameData();
  // The record in the file as JSON text; empty when there is no usable file.
  std::string getLocalGameData(const std::filesystem::path& filepath) const;
  bool SetLocalData(const std::filesystem::path& filePath, const ::GameData& gameData) const;
  static ::GameData InitGameData() { return {}; }
  void CheckInItSave();

  static void Describe(eng::ClassBuilder<GameDataHandler>& c);
};
