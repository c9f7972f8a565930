#pragma once

// The services object with the hub, MainThread, the native bridge, the documents' holder and the
// six ad-network wrappers, online, with a BaseData of the test's and simulated networks whose
// settings the test writes (fill, latency and the rest; latency 0 answers in the next frame).

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Time.h"
#include "sdk/Services.h"
#include "sdk/ads/AdSettingsFile.h"
#include "sdk/native/StandInNativeLibrary.h"
#include "sdk/native/StandInNative.h"
#include "services/AdNetworkHandler.h"
#include "services/PluginManager.h"
#include "services/RecordJson.h"
#include "services/ServerDataHandler.h"

namespace adstest {

using screentest::Comp;
using screentest::json;
using screentest::Obj;
using sdk::ads::AdKind;

// BaseData with the given lists and showing types; delays 0 unless the test says otherwise.
inline json Base(json interstitials, int type = 1, int backup = 0) {
  return {{"InterstitialAdsShowingType", type},
          {"RewardedAdsShowingType", type},
          {"BackupRotationalInterstitialAdsCount", backup},
          {"BackupRotationalRewardedAdsCount", backup},
          {"MenuAds", {2}},
          {"InterstitialAds", interstitials},
          {"RewardVideoAds", interstitials},
          {"AdsDelay", {{"AdToAdDelay", 0}, {"LevelCompletedDelay", 0}, {"LevelFailedDelay", 0}}}};
}

// Every network fills at once and can be closed at once, except what `overrides` says.
inline json Networks(const json& overrides = json::object()) {
  json networks = json::object();
  for (const char* key : sdk::ads::AdSettingsFile::Keys()) {
    networks[key] = {{"fill", 1}, {"latency", 0}, {"closeAfter", 0}, {"videoLength", 1}};
    if (overrides.contains(key)) networks[key].update(overrides[key]);
  }
  return {{"networks", networks}};
}

inline const char* Key(int network) { return sdk::ads::AdSettingsFile::Keys()[static_cast<std::size_t>(network - 1)]; }

class AdsWorld {
 public:
  AdsWorld() {
    PluginManager::RotationInterstitialAdsPreference = -1;
    PluginManager::RotationRewardedAdsPreference = -1;
  }

  // Loads the services object in its own scene, online with `base` as the document, then (unless
  // `stayInServicesScene`) the scene "MenuNew" with the `extra` objects, as after the start-up.
  void Start(const json& base, const json& networks = Networks(), json extra = json::array(), bool online = true,
             bool stayInServicesScene = false) {
    UseNetworks(networks);
    json components = json::array({Comp("MainThread"), Comp("KestrelLibHandler_Kestrel"), Comp("ServerDataHandler")});
    for (const char* wrapper : {"PlatformAdsHandler_Kestrel", "AdmobHandler_Kestrel", "VungleAdHandler_Kestrel",
                                "IronSourceHandler", "FacebookAdsHandler", "AppLovinAdsHandler"})
      components.push_back(Comp(wrapper));
    components.push_back(Comp("PluginManager"));
    w.Load(json::array({Obj("PluginManager", components)}));
    ServerDataHandler::Instance->BaseData.emplace();
    RecordJson::Read(base, *ServerDataHandler::Instance->BaseData);
    hub().isInternetAvailable = online;
    // As after the start-up: every network set up, the platform network's own loads under way
    // (so it has had one request of each kind).
    for (int n = 2; n <= 6; ++n)
      if (AdNetworkHandler* h = PluginManager::AdHandler(n)) h->isInitialized = true;
    if (AdNetworkHandler* platform = PluginManager::AdHandler(1)) platform->Initialize();
    w.Frames(1);
    if (stayInServicesScene) return;
    w.world().WriteScene("MenuNew", extra);
    ASSERT_TRUE(w.world().Load("MenuNew"));
    w.Frames(1);
  }
  eng::GameObject* FindAny(const std::string& name) { return w.world().engine().world().FindAny(name); }
  void UseNetworks(const json& networks) {
    services().ads().LoadSettings(w.world().assets().WriteJson("ads.json", networks));
  }

  PluginManager& hub() { return *PluginManager::Instance; }
  sdk::Services& services() { return *sdk::Services::Of(w.world().engine()); }
  sdk::ads::SimulatedAdNetwork& network(int n) { return *services().ads().network(Key(n)); }
  sdk::ads::AdOverlay& overlay() { return services().ads().overlay(); }
  eng::Time& time() { return w.world().engine().time(); }
  int Coins() { return w.prefs().GetInt("TotalScore"); }
  // Interstitial requests each network has had, by number 1..6.
  std::vector<int> Requests(AdKind kind = AdKind::Interstitial) {
    std::vector<int> out;
    for (int n = 1; n <= 6; ++n) out.push_back(network(n).requests(kind));
    return out;
  }
  // The device's toasts and the native library's "showMessage" calls, the two ways a toast shows.
  std::vector<std::string> Toasts() {
    std::vector<std::string> out = dynamic_cast<sdk::native::StandInNative&>(services().native()).toasts();
    auto& library = dynamic_cast<sdk::native::StandInNativeLibrary&>(services().nativeLibrary());
    for (const auto& call : library.CallsOf("showMessage")) out.push_back(call.args.at(0));
    return out;
  }
  // Closes the ad on screen once its close button shows (within 30 s of play).
  bool CloseAd() {
    for (int i = 0; i < 1800 && !overlay().closeShown(); ++i) w.Frames(1);
    const bool closed = overlay().Close();
    w.Frames(1);
    return closed;
  }

  screentest::ScreenWorld w;
};

}  // namespace adstest
