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
// a default record, with a log line. It also tells the player, once per run, when the data folder
// stops taking progress (full or read-only): one toast, and one log line unless the store
// already wrote one; play goes on with everything held in memory.
class GameDataHandler : public eng::Behaviour {
 public:
  static eng::Ref<GameDataHandler> Instance;

  std::optional<::GameData> GameData;

  void Awake() override;
  void Update() override;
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

 private:
  void NoticeStorage(const std::string& why) const;
  mutable bool storageNoticed_ = false;
};
