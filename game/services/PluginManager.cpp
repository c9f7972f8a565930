#include "services/PluginManager.h"

eng::Ref<PluginManager> PluginManager::Instance;

void PluginManager::Awake() { Instance = eng::Ref<PluginManager>(this); }

void PluginManager::Describe(eng::ClassBuilder<PluginManager>& c) {
  c.Method("RequestInterstitial", &PluginManager::RequestInterstitial)
      .Method("RequestRewardedVideoAd", &PluginManager::RequestRewardedVideoAd)
      .Method("MoreGames", &PluginManager::MoreGames)
      .Method("ShowLevelCompletedInterstitialAd", &PluginManager::ShowLevelCompletedInterstitialAd)
      .Method("ShowLevelFailedInterstitialAd", &PluginManager::ShowLevelFailedInterstitialAd);
}
