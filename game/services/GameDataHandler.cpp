#include "services/GameDataHandler.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "services/GameConstants_Kestrel.h"
#include "services/GameDataFile.h"
#include "services/RecordCodec.h"
#include "services/RecordJson.h"
#include "services/TextFile.h"

eng::Ref<GameDataHandler> GameDataHandler::Instance;

void GameDataHandler::Awake() { Instance = eng::Ref<GameDataHandler>(this); }

void GameDataHandler::OnApplicationPause(bool paused) {
  if (paused) CheckInItSave();
}

void GameDataHandler::OnApplicationQuit() { CheckInItSave(); }

std::string GameDataHandler::getLocalGameData(const std::filesystem::path& filepath) const {
  const std::optional<std::string> bytes = TextFile::ReadIfPresent(filepath, 64);
  if (!bytes) return {};
  const std::optional<::GameData> record = GameDataFile::Decode(*bytes);
  if (!record) {
    spdlog::warn("{} is damaged ({} bytes); starting a new record", filepath.string(), bytes->size());
    return {};
  }
  return RecordJson::Write(*record).dump();
}

bool GameDataHandler::SetLocalData(const std::filesystem::path& filePath, const ::GameData& gameData) const {
  if (TextFile::Replace(filePath, GameDataFile::Encode(gameData))) return true;
  spdlog::warn("cannot write {}", filePath.string());
  return false;
}

void GameDataHandler::NoInternetLoadGameData() {
  const auto path = GameConstants_Kestrel::LocalGameDataPath(engine());
  const std::string text = getLocalGameData(path);
  GameData = text.empty() ? std::nullopt : RecordJson::Parse<::GameData>(text);
  if (!GameData) GameData = InitGameData();
  SetLocalData(path, *GameData);
}

void GameDataHandler::CheckInItSave() {
  if (GameData) SetLocalData(GameConstants_Kestrel::LocalGameDataPath(engine()), *GameData);
}

void GameDataHandler::Describe(eng::ClassBuilder<GameDataHandler>& c) {
  using T = GameDataHandler;
  c.Field("GameData", &T::GameData)
      .Method("NoInternetLoadGameData", &T::NoInternetLoadGameData)
      .Method("CheckInItSave", &T::CheckInItSave);
}
