/*
 * Composes the record's path from the engine's data folder and the endpoints from a base address
 * the caller supplies. Nothing is cached, so another engine or base simply gives another result.
 */
#include "services/GameConstants_Kestrel.h"

#include "engine/app/Engine.h"
#include "engine/net/Url.h"

std::filesystem::path GameConstants_Kestrel::LocalGameDataPath(const eng::Engine& engine) {
  // Only the path is built; the file may not exist yet.
  return engine.options().dataDir / "GameData.dat";
}

std::string GameConstants_Kestrel::PingUrl(const std::string& base) { return eng::Url::Join(base, "/ping"); }

std::string GameConstants_Kestrel::DATE_TIME_URL(const std::string& base) { return eng::Url::Join(base, "/time"); }

std::string GameConstants_Kestrel::CommonDataUrl(const std::string& base) {
  return eng::Url::Join(base, "/data/CommonData.json");
}

std::string GameConstants_Kestrel::BaseDataUrl(const std::string& base) {
  return eng::Url::Join(base, "/data/BaseData.json");
}

std::string GameConstants_Kestrel::InstallCountUrl(const std::string& base, const std::string& gamesid) {
  // The identifier goes in as a query pair rather than as part of the path text, which leaves its
  // joining to Url::Join.
  return eng::Url::Join(base, "/installs/count", {{"gamesid", gamesid}});
}
