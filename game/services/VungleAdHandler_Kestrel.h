#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/AdNetworkHandler.h"

// The VUNGLE network's wrapper, initialised by the hub once the start-up is through. Its own
// loaded flag says whether the skippable placement is there; a show clears it first.
class VungleAdHandler_Kestrel : public AdNetworkHandler {
 public:
  static eng::Ref<VungleAdHandler_Kestrel> Instance;

  bool isInterstitialLoaded = false;

  ADS network() const override { return ADS::VUNGLE; }
  void Awake() override;
  bool IsInterstitialReady() const override { return isInterstitialLoaded; }
  void ShowInterstitial() override;

  static void Describe(eng::ClassBuilder<VungleAdHandler_Kestrel>& c);

 protected:
  void OnInterstitialLoaded() override;
};
