// The hub's ads: interstitial placements with their delays, the load requests by showing type
// (NORMAL, ROTATIONAL, BACKUP_ROTATIONAL), failover from one network to the next, the show, and
// the rewarded-video flow, which runs the same rotation over its own list and counters.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/store/PrefStore.h"
#include "services/AdmobHandler_Kestrel.h"
#include "services/AnalyticsHandler_Kestrel.h"
#include "services/AppLovinAdsHandler.h"
#include "services/BridgeManager_Kestrel.h"
#include "services/FacebookAdsHandler.h"
#include "services/IronSourceHandler.h"
#include "services/MainThread.h"
#include "services/PlatformAdsHandler_Kestrel.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/VungleAdHandler_Kestrel.h"

namespace {

constexpr int kNone = static_cast<int>(ADS::NONE);
constexpr int kLoading = static_cast<int>(ADS::LOADING);
constexpr int kNewRequest = static_cast<int>(ADS::NEWREQUEST);

const BaseData* Documents() {
  const ServerDataHandler* data = ServerDataHandler::Instance.get();
  return data && data->BaseData ? &*data->BaseData : nullptr;
}

// One placement's load state: the interstitial's or the rewarded video's fields of the hub, with
// the document's settings for it.
struct AdQueue {
  int& loaded;
  int& index;
  int& countInGame;
  int& cursor;
  ADSHOWINGTYPE type;
  int backupCount;
  const std::vector<ADS>& list;

  int size() const { return static_cast<int>(list.size()); }
};

AdQueue Interstitials(PluginManager& hub, const BaseData& d) {
  return {hub.LoadedAd,
          hub.RequestInterstitialIndex,
          hub.BackupRotationalInterstitialAdsCountInGame,
          PluginManager::RotationInterstitialAdsPreference,
          d.InterstitialAdsShowingType,
          d.BackupRotationalInterstitialAdsCount,
          d.InterstitialAds};
}

AdQueue RewardedVideos(PluginManager& hub, const BaseData& d) {
  return {hub.LoadedRewardedAd,
          hub.RewardedVideoAdIndex,
          hub.BackupRotationalRewardedAdsCountInGame,
          PluginManager::RotationRewardedAdsPreference,
          d.RewardedAdsShowingType,
          d.BackupRotationalRewardedAdsCount,
          d.RewardVideoAds};
}

// The next index of the rotation: the whole list (ROTATIONAL) or its first backupCount entries
// (BACKUP_ROTATIONAL, which also starts a new cycle of tries).
int Rotate(AdQueue q) {
  q.cursor += 1;
  if (q.type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
    q.countInGame = 1;
    if (q.cursor >= q.backupCount) q.cursor = 0;
  }
  if (q.cursor >= q.size()) q.cursor = 0;
  return q.cursor;
}

// After a failure: the next network to ask. Under BACKUP_ROTATIONAL the leading group is tried
// round first, then the backups follow.
int Failover(AdQueue q) {
  q.loaded = kNewRequest;
  q.index += 1;
  if (q.type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
    const int n = q.backupCount;
    if (q.index == n && q.countInGame < n)
      q.index = 0;
    else if (q.countInGame == n)
      q.index = n;
    q.countInGame = q.countInGame == q.size() ? 1 : q.countInGame + 1;
  }
  if (q.index >= q.size()) q.index = 0;
  q.cursor = q.index;
  return q.index;
}

bool Free(int loaded) { return loaded == kNone || loaded == kNewRequest; }

float Delay(float AdsDelay::*which) {
  const BaseData* d = Documents();
  return d ? d->AdsDelay.*which : 0.f;
}

// A placement: offline nothing; otherwise the delay in game time (held while paused), then the show.
eng::Routine ShowAfter(PluginManager& hub, float delay) {
  if (!hub.isInternetAvailable) co_return;
  co_await eng::Seconds(delay);
  hub.ShowInterstialAd();
}

}  // namespace

AdNetworkHandler* PluginManager::AdHandler(int network) {
  static const std::array<std::function<AdNetworkHandler*()>, 6> handlers = {
      [] { return static_cast<AdNetworkHandler*>(PlatformAdsHandler_Kestrel::Instance.get()); },
      [] { return static_cast<AdNetworkHandler*>(AdmobHandler_Kestrel::Instance.get()); },
      [] { return static_cast<AdNetworkHandler*>(VungleAdHandler_Kestrel::Instance.get()); },
      [] { return static_cast<AdNetworkHandler*>(IronSourceHandler::Instance.get()); },
      [] { return static_cast<AdNetworkHandler*>(FacebookAdsHandler::Instance.get()); },
      [] { return static_cast<AdNetworkHandler*>(AppLovinAdsHandler::Instance.get()); },
  };
  if (network < 1 || network > 6) return nullptr;
  return handlers[static_cast<std::size_t>(network - 1)]();
}

void PluginManager::ShowLevelCompletedInterstitialAd() {
  StartCoroutine(ShowAfter(*this, Delay(&AdsDelay::LevelCompletedDelay)), "ShowLevelCompletedInterstitialAd");
  SetReachedPage(AnalyticsHandler_Kestrel::Page::Level_Completed);
}

void PluginManager::ShowLevelFailedInterstitialAd() {
  StartCoroutine(ShowAfter(*this, Delay(&AdsDelay::LevelFailedDelay)), "ShowLevelFailedInterstitialAd");
  SetReachedPage(AnalyticsHandler_Kestrel::Page::Level_Failed);
}

void PluginManager::ShowPauseToHomeInterstitalAd() {
  StartCoroutine(ShowAfter(*this, Delay(&AdsDelay::LevelCompletedDelay)), "ShowPauseToHomeInterstitalAd");
  SetReachedPage(AnalyticsHandler_Kestrel::Page::Pause_To_Home);
}

void PluginManager::RequestInterstitial() {
  const BaseData* d = Documents();
  if (!d) return;
  if (d->InterstitialAdsShowingType == ADSHOWINGTYPE::NORMAL) return RequestInterstitial(0);
  if (d->InterstitialAdsShowingType == ADSHOWINGTYPE::ROTATIONAL ||
      d->InterstitialAdsShowingType == ADSHOWINGTYPE::BACKUP_ROTATIONAL)
    RequestRotationInterstitialAd();
}

void PluginManager::RequestRotationInterstitialAd() {
  if (const BaseData* d = Documents()) RequestInterstitial(Rotate(Interstitials(*this, *d)));
}

// An entry that names no usable network (0, a value outside 1..6, or a wrapper that is not there)
// sends the request back to entry 0; when entry 0 is such an entry too, the request ends with NONE
// instead of going round forever.
void PluginManager::RequestInterstitial(int index) {
  const BaseData* d = Documents();
  if (!d) return;
  const std::vector<ADS>& list = d->InterstitialAds;
  for (;;) {
    if (!Free(LoadedAd)) return;
    LoadedAd = kLoading;
    if (index >= static_cast<int>(list.size()) || index < 0) {
      LoadedAd = kNone;
      return;
    }
    RequestInterstitialIndex = index;
    if (AdNetworkHandler* handler = AdHandler(static_cast<int>(list[static_cast<std::size_t>(index)])))
      return handler->RequestInterstitial();
    if (index == 0) {
      spdlog::warn("ads: InterstitialAds entry 0 names no usable network; no interstitial");
      LoadedAd = kNone;
      return;
    }
    LoadedAd = kNewRequest;
    RequestInterstitialIndex = 0;
    index = 0;
  }
}

void PluginManager::OnInterstitialAdFailedToLoad() {
  const BaseData* d = Documents();
  if (!d || d->InterstitialAds.empty()) {
    LoadedAd = kNone;
    return;
  }
  RequestInterstitial(Failover(Interstitials(*this, *d)));
}

// Shows the loaded interstitial if its network still has it; either way nothing is loaded after.
void PluginManager::ShowInterstialAd() {
  if (!Instance || !isInternetAvailable) return;
  if (AdNetworkHandler* handler = AdHandler(LoadedAd); handler && handler->IsInterstitialReady())
    handler->ShowInterstitial();
  if (LoadedAd != kLoading) LoadedAd = kNone;
}

void PluginManager::RequestRewardedVideoAd() {
  const BaseData* d = Documents();
  if (!d) return;
  if (d->RewardedAdsShowingType == ADSHOWINGTYPE::NORMAL) return RequestRewardedVideoAd(0);
  if (d->RewardedAdsShowingType == ADSHOWINGTYPE::ROTATIONAL ||
      d->RewardedAdsShowingType == ADSHOWINGTYPE::BACKUP_ROTATIONAL)
    RequestRotationRewardedAd();
}

void PluginManager::RequestRotationRewardedAd() {
  if (const BaseData* d = Documents()) RequestRewardedVideoAd(Rotate(RewardedVideos(*this, *d)));
}

// An entry that names no network starts nothing: the state stays LOADING.
void PluginManager::RequestRewardedVideoAd(int index) {
  const BaseData* d = Documents();
  if (!d || !isInternetAvailable || !Free(LoadedRewardedAd)) return;
  LoadedRewardedAd = kLoading;
  if (index >= static_cast<int>(d->RewardVideoAds.size()) || index < 0) {
    LoadedRewardedAd = kNone;
    return;
  }
  RewardedVideoAdIndex = index;
  if (AdNetworkHandler* handler = AdHandler(static_cast<int>(d->RewardVideoAds[static_cast<std::size_t>(index)])))
    handler->RequestRewardedVideo();
}

void PluginManager::OnRewardedVideoAdFailedToLoad() {
  const BaseData* d = Documents();
  if (!d || d->RewardVideoAds.empty()) {
    LoadedRewardedAd = kNone;
    return;
  }
  RequestRewardedVideoAd(Failover(RewardedVideos(*this, *d)));
}

void PluginManager::ShowRewardedVideoAd(RewardType_Kestrel placement) {
  if (!isInternetAvailable) return ShowToast("Network Not Available");
  if (Free(LoadedRewardedAd) || LoadedRewardedAd == kLoading) {
    ShowToast("No Ads please try later...");
    return BridgeManager_Kestrel::OnNoRewardedVideoAdsFound();
  }
  RewardPlacement = static_cast<int>(placement);
  const BaseData* d = Documents();
  RewardedVideoAdsCount = d ? static_cast<int>(d->RewardVideoAds.size()) : 0;
  if (RewardedVideoAdIndex >= RewardedVideoAdsCount) return;
  if (AdNetworkHandler* handler =
          AdHandler(static_cast<int>(d->RewardVideoAds[static_cast<std::size_t>(RewardedVideoAdIndex)])))
    handler->ShowRewardedVideo();
  if (LoadedRewardedAd != kLoading) LoadedRewardedAd = kNone;
}

// The wrapper's answer is on the main thread already; the payment still waits for MainThread's
// pass, as a network's own thread would make it.
void PluginManager::OnRewardedVideoFinished() {
  MainThread::Call([hub = eng::Ref<PluginManager>(this)] {
    if (hub) BridgeManager_Kestrel::MainThreadOnRewardedFinished(*hub);
  });
}

void PluginManager::OnRewardVideoMiddleClosed() { BridgeManager_Kestrel::OnRewardVideoMiddleClosed(*this); }

void PluginManager::AddCoinsCallBack(int addedcoins) {
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") + addedcoins);
}

bool PluginManager::PrepareAdmobStartUpAd() {
  AdmobHandler_Kestrel* admob = AdmobHandler_Kestrel::Instance.get();
  return admob && admob->InitializeAndLoad();
}

void PluginManager::InitializeAdNetworks() {
  for (AdNetworkHandler* handler : {AdHandler(static_cast<int>(ADS::IRONSOURCE)), AdHandler(static_cast<int>(ADS::VUNGLE)),
                                    AdHandler(static_cast<int>(ADS::FACEBOOK))})
    if (handler) handler->Initialize();
  const BaseData* d = Documents();
  if (!d || d->MenuAds.empty() || d->MenuAds.front() != ADS::KESTREL) return;
  if (std::find(d->InterstitialAds.begin(), d->InterstitialAds.end(), ADS::ADMOB) != d->InterstitialAds.end())
    if (AdmobHandler_Kestrel* admob = AdmobHandler_Kestrel::Instance.get()) admob->Initialize();
}
