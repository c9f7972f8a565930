#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/AdNetworkHandler.h"

// The PLATFORM_ADS network's wrapper. The network loads by itself once initialised (and again
// after each show); a request only asks whether its skippable or rewarded video is ready: ready
// counts as loaded, not ready as a failure to load (and starts the next load in the background).
// It is initialised when the start-up ad scene "BaseScene" hands over to the game's first scene.
class PlatformAdsHandler_Kestrel : public AdNetworkHandler {
 public:
  static eng::Ref<PlatformAdsHandler_Kestrel> Instance;

  ADS network() const override { return ADS::PLATFORM_ADS; }
  void Awake() override;
  // Watches for the hand-over from "BaseScene".
  void Update() override;
  void Initialize() override;

  void RequestInterstitial() override { Ask(sdk::ads::AdKind::Interstitial); }
  void RequestRewardedVideo() override { Ask(sdk::ads::AdKind::RewardedVideo); }

  static void Describe(eng::ClassBuilder<PlatformAdsHandler_Kestrel>& c);

 protected:
  // The network's own loads: they tell the hub nothing.
  void OnInterstitialLoaded() override { loading_[0] = false; }
  void OnInterstitialFailedToLoad() override { loading_[0] = false; }
  void OnInterstitialClosed() override { Preload(sdk::ads::AdKind::Interstitial); }
  void OnRewardedVideoLoaded() override { loading_[1] = false; }
  void OnRewardedVideoFailedToLoad() override { loading_[1] = false; }
  void OnRewardedVideoClosed() override;

 private:
  void Preload(sdk::ads::AdKind kind);
  void Ask(sdk::ads::AdKind kind);

  std::array<bool, 2> loading_{};
  std::string lastScene_;
};
