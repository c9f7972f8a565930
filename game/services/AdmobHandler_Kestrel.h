#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/AdNetworkHandler.h"
#include "services/RequestPage.h"

// The ADMOB network's wrapper. A game-page interstitial is paced: it goes ahead only online and
// more than AdsDelay.AdToAdDelay seconds after the last ADMOB load (lastShown), else it fails
// like a load. While the services scene is still the active one (the start-up ad) a load or a
// failure first marks it initialised and tells the hub (OnAdmobInitialized); a failure then runs
// no failover.
class AdmobHandler_Kestrel : public AdNetworkHandler {
 public:
  static eng::Ref<AdmobHandler_Kestrel> Instance;

  ADS network() const override { return ADS::ADMOB; }
  void Awake() override;
  void Initialize() override { InitializeAndLoad(); }
  // Initialises and, online with nothing loaded yet and the network on, starts loading; true when
  // a load started (its answer then calls the hub back).
  bool InitializeAndLoad();

  // Run once when the start-up ad's interstitial, shown in "BaseScene", closes.
  std::function<void()> onStartUpAdClosed;

  void RequestInterstitial() override { RequestInterstitial(RequestPage::Game_Page); }
  void RequestInterstitial(RequestPage page);

  static void Describe(eng::ClassBuilder<AdmobHandler_Kestrel>& c);

 protected:
  void OnInterstitialLoaded() override;
  void OnInterstitialFailedToLoad() override;
  void OnRewardedVideoClosed() override;
  void OnInterstitialClosed() override;

 private:
  bool InServicesScene() const;

  std::string servicesScene_;
};
