/*
 * Moves the services record between memory and its file. Loading decodes the file to JSON text,
 * parses that into GameData and writes the result straight back; pausing and quitting write it
 * again. Storage trouble reaches NoticeStorage from two sides, the store's own report polled in
 * Update and a failed write in SetLocalData, and both share one flag so the player is told once.
 */
#include "services/GameDataHandler.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/store/PrefStore.h"
#include "services/DeviceServices.h"
#include "services/GameConstants_Kestrel.h"
#include "services/GameDataFile.h"
#include "services/RecordCodec.h"
#include "services/RecordJson.h"
#include "services/TextFile.h"

eng::Ref<GameDataHandler> GameDataHandler::Instance;

void GameDataHandler::Awake() { Instance = eng::Ref<GameDataHandler>(this); }

// The store finds a full or read-only folder on its own writes; the player hears of it here.
void GameDataHandler::Update() {
  if (!storageNoticed_ && !prefs().persistenceProblem().empty()) NoticeStorage(prefs().persistenceProblem());
}

void GameDataHandler::NoticeStorage(const std::string& why) const {
  if (storageNoticed_) return;
  // Mutable, because SetLocalData is const and still has to record that the notice was given.
  storageNoticed_ = true;
  // Sorts the reason by its wording: "No space left on device" matches "space". When both tests
  // match, full wins in the choice below.
  const bool full = why.find("full") != std::string::npos || why.find("space") != std::string::npos;
  // The first letters are left off so that "Read-only" and "read-only" both match, and likewise
  // for "permission denied".
  const bool readOnly = why.find("ead-only") != std::string::npos || why.find("ermission denied") != std::string::npos;
  DeviceServices::ShowToast(engine(),
                            full       ? "Storage full: progress will not be saved"
                            : readOnly ? "Storage read-only: progress will not be saved"
                                       : "Storage unavailable: progress will not be saved");
}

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
  // JSON text is not empty even for a default record, so callers can read an empty string as "no
  // usable record".
  return RecordJson::Write(*record).dump();
}

// A failed write keeps the old file whole; the store's own line, when it has one, already names
// the folder's trouble.
bool GameDataHandler::SetLocalData(const std::filesystem::path& filePath, const ::GameData& gameData) const {
  std::string why;
  if (TextFile::Replace(filePath, GameDataFile::Encode(gameData), &why)) return true;
  // Must come before NoticeStorage, which sets the flag tested here; the other way round this line
  // would not be logged.
  if (!storageNoticed_ && prefs().persistenceProblem().empty())
    spdlog::warn("cannot write {} ({}); the record is kept in memory until the game closes", filePath.string(), why);
  // The store's own reason is preferred, and the write's reason is used when the store reports
  // none.
  NoticeStorage(prefs().persistenceProblem().empty() ? why : prefs().persistenceProblem());
  return false;
}

void GameDataHandler::NoInternetLoadGameData() {
  const auto path = GameConstants_Kestrel::LocalGameDataPath(engine());
  const std::string text = getLocalGameData(path);
  GameData = text.empty() ? std::nullopt : RecordJson::Parse<::GameData>(text);
  if (!GameData) GameData = InitGameData();
  // Writing at once replaces a missing or damaged file now instead of at the next pause.
  SetLocalData(path, *GameData);
}

void GameDataHandler::CheckInItSave() {
  // Nothing is written before a record has been loaded, so an early quit cannot overwrite the file
  // with defaults.
  if (GameData) SetLocalData(GameConstants_Kestrel::LocalGameDataPath(engine()), *GameData);
}

void GameDataHandler::Describe(eng::ClassBuilder<GameDataHandler>& c) {
  using T = GameDataHandler;
  c.Field("GameData", &T::GameData)
      .Method("NoInternetLoadGameData", &T::NoInternetLoadGameData)
      .Method("CheckInItSave", &T::CheckInItSave);
}
