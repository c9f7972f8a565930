#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/RewardType_Kestrel.h"

// The services hub. Only its placements exist so far; screens reach it through Instance, which stays
// empty until a services scene creates the hub, so every call site must test it first:
//   if (auto* hub = PluginManager::Instance.get()) hub->MoreGames();
class PluginManager : public eng::Behaviour {
 public:
  static eng::Ref<PluginManager> Instance;

  void Awake() override;

  void RequestInterstitial() {}
  void RequestRewardedVideoAd() {}
  void MoreGames() {}
  void ShowLevelCompletedInterstitialAd() {}
  void ShowLevelFailedInterstitialAd() {}
  void ShowRewardedVideoAd(RewardType_Kestrel /*placement*/) {}

  static void Describe(eng::ClassBuilder<PluginManager>& c);
};
