#pragma once

#include <string>

#include "services/ScreenSetScenes.h"

namespace eng {
class Engine;
}

// Where this build of the game talks to and what it is: assets/deployment.json (docs/services.md).
// Every publisher endpoint hangs under `publisher`; `--publisher URL` replaces it for one run and
// `--publisher off` runs without network.
struct DeploymentSettings {
  static constexpr bool kIsRecord = true;
  static constexpr const char* kFile = "deployment.json";
  static constexpr const char* kOffline = "off";

  std::string publisher = "http://127.0.0.1:8765";
  std::string packageName = "com.kestrel.skylinehero";
  std::string installedVersion = "1.0";
  // Store links: the details form takes a package identifier, the search form a publisher name.
  std::string storeDetailsLink = "https://play.google.com/store/apps/details?id=";
  std::string storeSearchLink = "https://play.google.com/store/search?q=pub:";
  bool isPotraitGame = false;
  ScreenSetScenes NextScene;
  // The fallback copies of the two documents: assets/<fallbackFolder>/<name>.txt.
  std::string fallbackFolder = "publisher";
  std::string CommomDataFileName = "CommonData";
  std::string BaseDataFileName = "BaseData";

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("publisher", s.publisher);
    v("packageName", s.packageName);
    v("installedVersion", s.installedVersion);
    v("storeDetailsLink", s.storeDetailsLink);
    v("storeSearchLink", s.storeSearchLink);
    v("isPotraitGame", s.isPotraitGame);
    v("NextScene", s.NextScene);
    v("fallbackFolder", s.fallbackFolder);
    v("CommomDataFileName", s.CommomDataFileName);
    v("BaseDataFileName", s.BaseDataFileName);
  }

  // The file of this engine's assets, with the run's --publisher applied. A missing or malformed
  // file gives the defaults above and a log line.
  static DeploymentSettings Load(const eng::Engine& engine);
  bool offline() const { return publisher == kOffline; }
  // The game's first scene in this screen set.
  const std::string& NextSceneFor(const std::string& screenSet) const;
};
