#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/AdNetworkHandler.h"

// The APPLOVIN network's wrapper. It initialises itself at its own set-up, with its key from the
// scene and the callback object "PluginManager".
class AppLovinAdsHandler : public AdNetworkHandler {
 public:
  static eng::Ref<AppLovinAdsHandler> Instance;

  std::string SdkKey;

  ADS network() const override { return ADS::APPLOVIN; }
  void Awake() override;
  void Start() override;

  static void Describe(eng::ClassBuilder<AppLovinAdsHandler>& c);
};
