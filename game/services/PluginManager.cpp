#include "services/PluginManager.h"

#include <spdlog/spdlog.h>

#include "engine/store/PrefStore.h"
#include "sdk/Services.h"
#include "services/BridgeManager_Kestrel.h"
#include "services/DeviceServices.h"

eng::Ref<PluginManager> PluginManager::Instance;

namespace {
void LogLoad(const char* kind, const sdk::ads::LoadResult& result) {
  if (result.loaded)
    spdlog::info("{} loaded", kind);
  else
    spdlog::info("{} failed to load: {}", kind, result.error);
}
}  // namespace

void PluginManager::Awake() { Instance = eng::Ref<PluginManager>(this); }

void PluginManager::RequestInterstitial() {
  sdk::Services* s = DeviceServices::Of(engine());
  if (!s || s->interstitial().IsReady()) return;
  s->interstitial().Load([](const sdk::ads::LoadResult& r) { LogLoad("interstitial", r); });
}

void PluginManager::RequestRewardedVideoAd() {
  sdk::Services* s = DeviceServices::Of(engine());
  if (!s || s->rewardedVideo().IsReady()) return;
  s->rewardedVideo().Load([](const sdk::ads::LoadResult& r) { LogLoad("rewarded video", r); });
}

// Shows whatever is loaded; nothing loads again until the next request.
void PluginManager::ShowInterstialAd() {
  sdk::Services* s = DeviceServices::Of(engine());
  if (s) s->interstitial().Show([] { spdlog::info("interstitial closed"); });
}

void PluginManager::ShowRewardedVideoAd(RewardType_Kestrel placement) {
  sdk::Services* s = DeviceServices::Of(engine());
  if (!s) return;
  if (!s->rewardedVideo().IsReady()) {
    ShowToast("No Ads please try later...");
    BridgeManager_Kestrel::OnNoRewardedVideoAdsFound();
    return;
  }
  RewardPlacement = static_cast<int>(placement);
  s->rewardedVideo().Show([hub = eng::Ref<PluginManager>(this)](sdk::ads::VideoEnd end) {
    if (!hub) return;
    if (end == sdk::ads::VideoEnd::Completed)
      hub->OnRewardedVideoFinished();
    else
      hub->OnRewardVideoMiddleClosed();
  });
}

// The ads' answers already arrive on the main thread, so the payment runs here and now.
void PluginManager::OnRewardedVideoFinished() { BridgeManager_Kestrel::MainThreadOnRewardedFinished(*this); }

void PluginManager::OnRewardVideoMiddleClosed() { BridgeManager_Kestrel::OnRewardVideoMiddleClosed(*this); }

void PluginManager::AddCoinsCallBack(int addedcoins) {
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") + addedcoins);
}

void PluginManager::MoreGames() { DeviceServices::OpenStorePage(engine(), "StoreSearchPage"); }

void PluginManager::ShowToast(std::string msg) { DeviceServices::ShowToast(engine(), msg); }

void PluginManager::ShowAcheivments() { DeviceServices::ShowAchievements(engine()); }

void PluginManager::ShowLeaderboard() { DeviceServices::ShowLeaderboards(engine()); }

void PluginManager::Describe(eng::ClassBuilder<PluginManager>& c) {
  using T = PluginManager;
  c.Field("RewardPlacement", &T::RewardPlacement)
      .Method("RequestInterstitial", &T::RequestInterstitial)
      .Method("RequestRewardedVideoAd", &T::RequestRewardedVideoAd)
      .Method("ShowLevelCompletedInterstitialAd", &T::ShowLevelCompletedInterstitialAd)
      .Method("ShowLevelFailedInterstitialAd", &T::ShowLevelFailedInterstitialAd)
      .Method("ShowInterstialAd", &T::ShowInterstialAd)
      .Method("OnRewardedVideoFinished", &T::OnRewardedVideoFinished)
      .Method("OnRewardVideoMiddleClosed", &T::OnRewardVideoMiddleClosed)
      .Method("AddCoinsCallBack", &T::AddCoinsCallBack)
      .Method("MoreGames", &T::MoreGames)
      .Method("ShowToast", &T::ShowToast)
      .Method("ShowAcheivments", &T::ShowAcheivments)
      .Method("ShowLeaderboard", &T::ShowLeaderboard);
}
