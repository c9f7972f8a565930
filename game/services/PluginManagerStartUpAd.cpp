// The start-up ad's interstitial on the device's one interstitial slot, until the ad networks'
// wrappers take it over: loaded for "BaseScene" while the services scene is active, then shown
// there if it is ready.

#include <spdlog/spdlog.h>

#include "engine/scene/SceneManager.h"
#include "sdk/Services.h"
#include "services/DeviceServices.h"
#include "services/PluginManager.h"

// Already loaded, or no ads to ask: straight on. Otherwise "BaseScene" loads once the answer
// (loaded or failed) comes while the services scene is still the active one.
void PluginManager::StartUpAdmob() {
  sdk::Services* s = DeviceServices::Of(engine());
  if (!s || s->interstitial().IsReady()) return LoadNextScene();
  s->interstitial().Load([hub = eng::Ref<PluginManager>(this)](const sdk::ads::LoadResult& r) {
    spdlog::info("start-up interstitial {}", r.loaded ? "loaded" : "failed: " + r.error);
    if (hub && hub->scenes().GetActiveScene().name == "SampleScene") hub->OnAdmobInitialized();
  });
}

bool PluginManager::IsAdmobInterstitialLoaded() {
  sdk::Services* s = DeviceServices::Of(engine());
  return s && s->interstitial().IsReady();
}

void PluginManager::ShowAdmobInterstitial(std::function<void()> closed) {
  sdk::Services* s = DeviceServices::Of(engine());
  if (!s || !s->interstitial().Show(std::move(closed))) spdlog::info("start-up interstitial: nothing to show");
}
