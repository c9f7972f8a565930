#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/DateTime.h"

class PluginManager;

// Fetches the house ad's picture into the data folder ("/kestrel_ad.jpg") at most once a day in
// the services scene: again when the promoted package changed or a whole day has passed since the
// last download (store keys "previous_pkg" and "last_download_time"). Whatever happens - current
// picture, download done, download failed, no network, a package or link from the document that
// is refused - it ends by calling the hub's OnKestrelAdLoaded once.
class KestrelAdHandler_Kestrel : public eng::Behaviour {
 public:
  static eng::Ref<KestrelAdHandler_Kestrel> Instance;

  bool isIntialized = false;

  void Awake() override;
  // Starts the daily check as a timed routine.
  void Initialize();
  void DownLoadAd();

  // The cache file of this engine's data folder.
  static std::filesystem::path CachePath(const eng::Engine& engine);
  // A whole day or more from the stored day (midnight, "YYYY-MM-DDTHH:MM:SS") to `now`; an
  // unreadable stored day counts as long ago.
  static bool ADayHasPassed(const std::string& stored, const DateTime& now);

  static void Describe(eng::ClassBuilder<KestrelAdHandler_Kestrel>& c);

 private:
  eng::Routine DailyCheck();
  eng::Routine Download(std::string link, std::string package);
  void Done();
};
