#pragma once

#include <filesystem>
#include <string>

namespace eng {
class Engine;
}

// Constants of the services layer: store keys, file names and the publisher's endpoints, every
// endpoint under the run's base address.
class GameConstants_Kestrel {
 public:
  static constexpr const char* MENUAD_DOWNLOADED = "last_download_time";
  static constexpr const char* PreviousAdPkg = "previous_pkg";
  static constexpr const char* KestrelAd = "kestrel_ad";
  static constexpr const char* INSTALLCOUNT_INCREASE = "CountIncreasedOnInstall";
  static constexpr const char* NOTIFICATION_IDS = "NotificationIds";
  static constexpr const char* LANGUAGE_INDEX = "LanguageIndex";

  // Per engine, since each run (and each test) has its own data folder.
  static std::filesystem::path LocalGameDataPath(const eng::Engine& engine);

  // Endpoints under a base address.
  static std::string PingUrl(const std::string& base);
  static std::string DATE_TIME_URL(const std::string& base);
  static std::string CommonDataUrl(const std::string& base);
  static std::string BaseDataUrl(const std::string& base);
  static std::string InstallCountUrl(const std::string& base, const std::string& gamesid);
};
