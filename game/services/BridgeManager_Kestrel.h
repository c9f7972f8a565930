#pragma once

class PluginManager;

// What happens on the main thread when a rewarded video ends: a watched one pays its reward
// type, either way the next video starts loading.
class BridgeManager_Kestrel {
 public:
  // Un-pauses (the revive is offered while paused), requests the next video, pays the hub's
  // RewardPlacement.
  static void MainThreadOnRewardedFinished(PluginManager& hub);
  static void OnRewardVideoMiddleClosed(PluginManager& hub);
  // Nothing is loaded when a video is asked for; the hub has shown its toast.
  static void OnNoRewardedVideoAdsFound() {}
  // Sign-in and sign-out reports from the games services; nothing here acts on them.
  static void OnSignInEvent(bool /*signedIn*/) {}
};
