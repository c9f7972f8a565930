#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/RewardType_Kestrel.h"

// The services hub. Its placements go to the device's ads (sdk::Services): one interstitial and
// one rewarded video, loaded on request and shown when ready; a watched video pays through
// BridgeManager_Kestrel when its answer reaches the main thread. Screens reach the hub through
// Instance, which stays empty until a services scene creates it, so every call site tests it first:
//   if (auto* hub = PluginManager::Instance.get()) hub->MoreGames();
class PluginManager : public eng::Behaviour {
 public:
  static eng::Ref<PluginManager> Instance;

  // The reward type of the video shown last (a RewardType_Kestrel value).
  int RewardPlacement = 0;

  void Awake() override;

  // Loads one of each unless one is loaded already.
  void RequestInterstitial();
  void RequestRewardedVideoAd();
  void ShowLevelCompletedInterstitialAd() { ShowInterstialAd(); }
  void ShowLevelFailedInterstitialAd() { ShowInterstialAd(); }
  void ShowInterstialAd();
  // Without a loaded video: the toast "No Ads please try later..." and nothing else.
  void ShowRewardedVideoAd(RewardType_Kestrel placement);
  void OnRewardedVideoFinished();
  void OnRewardVideoMiddleClosed();
  void AddCoinsCallBack(int addedcoins);

  // The publisher's store search page (build setting "StoreSearchPage").
  void MoreGames();
  void ShowToast(std::string msg);
  void ShowAcheivments();
  void ShowLeaderboard();

  static void Describe(eng::ClassBuilder<PluginManager>& c);
};
