#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/AdNetworkHandler.h"

// The FACEBOOK ad network's wrapper, initialised by the hub once the start-up is through (OnDataLoaded).
class FacebookAdsHandler : public AdNetworkHandler {
 public:
  static eng::Ref<FacebookAdsHandler> Instance;

  ADS network() const override { return ADS::FACEBOOK; }
  void Awake() override;

  static void Describe(eng::ClassBuilder<FacebookAdsHandler>& c);
};
