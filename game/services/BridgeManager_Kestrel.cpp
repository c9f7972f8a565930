/*
 * Turns the hub's RewardPlacement number into a payment once a rewarded video has been watched:
 * coins through the hub, doubled level coins, or a saved hero.
 */
#include "services/BridgeManager_Kestrel.h"

#include "engine/core/Time.h"
#include "hero/PlayerController.h"
#include "screens/LevelcompleteNew.h"
#include "services/PluginManager.h"

namespace {
constexpr int kVideoCoins = 500;
constexpr int kDoubleVideoCoins = 1000;

void Pay(PluginManager& hub, RewardType_Kestrel reward) {
  switch (reward) {
    case RewardType_Kestrel::x2coins:
      // Doubling needs the level-complete screen; without it nothing is paid.
      if (LevelcompleteNew::Inst) LevelcompleteNew::Inst->DoubleCoins();
      break;
    case RewardType_Kestrel::videoRewardCoins: hub.AddCoinsCallBack(kVideoCoins); break;
    case RewardType_Kestrel::videoRewardCoinsDouble: hub.AddCoinsCallBack(kDoubleVideoCoins); break;
    case RewardType_Kestrel::fullhealthresume:
      if (PlayerController* hero = PlayerController::Instance.get()) hero->SaveMe();
      break;
    case RewardType_Kestrel::Revive:
    case RewardType_Kestrel::DoubleReward:
    case RewardType_Kestrel::Hammer: break;
  }
}
}  // namespace

void BridgeManager_Kestrel::MainThreadOnRewardedFinished(PluginManager& hub) {
  // Only a full stop is lifted; a slowed game, say at 0.5, keeps its speed.
  if (hub.time().timeScale() == 0.f) hub.time().setTimeScale(1.f);
  hub.RequestRewardedVideoAd();
  // The placement is kept as a number, and one that matches no case in Pay gives nothing.
  Pay(hub, static_cast<RewardType_Kestrel>(hub.RewardPlacement));
}

void BridgeManager_Kestrel::OnRewardVideoMiddleClosed(PluginManager& hub) { hub.RequestRewardedVideoAd(); }
