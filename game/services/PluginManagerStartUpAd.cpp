// The start-up ad's ADMOB interstitial: loaded by the ADMOB wrapper while the services scene is
// active, shown in "BaseScene" if it is ready; its close there continues into the game.

#include <spdlog/spdlog.h>

#include "services/AdmobHandler_Kestrel.h"
#include "services/PluginManager.h"

// Nothing to load (no wrapper, offline, the network off or one loaded already): straight on.
// Otherwise the wrapper's answer (loaded or failed) calls OnAdmobInitialized.
void PluginManager::StartUpAdmob() {
  if (!PrepareAdmobStartUpAd()) LoadNextScene();
}

bool PluginManager::IsAdmobInterstitialLoaded() {
  const AdmobHandler_Kestrel* admob = AdmobHandler_Kestrel::Instance.get();
  return admob && admob->IsInterstitialReady();
}

void PluginManager::ShowAdmobInterstitial(std::function<void()> closed) {
  AdmobHandler_Kestrel* admob = AdmobHandler_Kestrel::Instance.get();
  if (!admob || !admob->IsInterstitialReady()) {
    spdlog::info("start-up interstitial: nothing to show");
    return;
  }
  admob->onStartUpAdClosed = std::move(closed);
  admob->ShowInterstitial();
  // Shown is used up: the hub must not count on it for the next placement.
  if (LoadedAd == static_cast<int>(ADS::ADMOB)) LoadedAd = static_cast<int>(ADS::NONE);
}
