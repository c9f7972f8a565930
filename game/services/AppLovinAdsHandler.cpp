/*
 * Publishes the wrapper as the shared instance in Awake and marks it initialised in Start; loading
 * and showing are left to the base class.
 */
#include "services/AppLovinAdsHandler.h"

#include <spdlog/spdlog.h>

eng::Ref<AppLovinAdsHandler> AppLovinAdsHandler::Instance;

void AppLovinAdsHandler::Awake() { Instance = eng::Ref<AppLovinAdsHandler>(this); }

void AppLovinAdsHandler::Start() {
  spdlog::debug("APPLOVIN: initialised with key \"{}\", callbacks to \"PluginManager\"", SdkKey);
  Initialize();
}

void AppLovinAdsHandler::Describe(eng::ClassBuilder<AppLovinAdsHandler>& c) {
  using T = AppLovinAdsHandler;
  // isInitialized belongs to the base class, so its member pointer is cast to one of this class.
  c.Field("SdkKey", &T::SdkKey).Field("isInitialized", static_cast<bool T::*>(&T::isInitialized));
}
