#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "sdk/ads/AdKind.h"
#include "services/ADS.h"

namespace sdk::ads {
class SimulatedAdNetwork;
}

class PluginManager;

// What the six network wrappers share: each owns one interstitial and one rewarded video of its
// network (sdk::Services' simulated network of the same name) and reports to the hub. The
// network answers on its worker thread; every answer, and every refusal made on the spot (a
// network not initialised yet), reaches the hub through MainThread, so a failover always starts
// from a callback and never from inside the request that failed.
class AdNetworkHandler : public eng::Behaviour {
 public:
  // The network's number in the documents' lists.
  virtual ADS network() const = 0;

  bool isInitialized = false;
  virtual void Initialize() { isInitialized = true; }

  // Starts loading; an interstitial that is loaded already sets the hub's LoadedAd at once.
  virtual void RequestInterstitial();
  virtual bool IsInterstitialReady() const;
  virtual void ShowInterstitial();

  // Starts loading a rewarded video; a loaded one sets the hub's LoadedRewardedAd at once.
  virtual void RequestRewardedVideo();
  virtual bool IsRewardedVideoReady() const;
  virtual void ShowRewardedVideo();

 protected:
  // The network of this wrapper; null when the engine runs without the services.
  sdk::ads::SimulatedAdNetwork* Network() const;
  static PluginManager* Hub();
  // Runs `work` on the main thread at MainThread's next pass, if this wrapper is still there.
  void Later(std::function<void(AdNetworkHandler&)> work);
  void Load(sdk::ads::AdKind kind);
  // A handler for the network's worker thread that runs `handler` through MainThread.
  std::function<void()> Forward(void (AdNetworkHandler::*handler)());

  // Main thread (through MainThread).
  virtual void OnInterstitialLoaded();
  virtual void OnInterstitialFailedToLoad();
  virtual void OnInterstitialClosed() {}
  virtual void OnRewardedVideoLoaded();
  virtual void OnRewardedVideoFailedToLoad();
  virtual void OnRewardedVideoEarned();
  virtual void OnRewardedVideoClosed();
};
