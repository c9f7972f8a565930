/*
 * Connects a wrapper to its simulated network: requests and shows go down to the network, and its
 * answers come back as calls on the hub. An answer is queued on MainThread and then runs one of
 * the virtual On methods, which is where a subclass changes the outcome. Queued calls hold a Ref
 * to the wrapper and test it when they run, so the answer for a wrapper that has gone is dropped.
 */
#include "services/AdNetworkHandler.h"

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "sdk/Services.h"
#include "sdk/ads/AdSettingsFile.h"
#include "services/DeviceServices.h"
#include "services/MainThread.h"
#include "services/PluginManager.h"

using sdk::ads::AdKind;

sdk::ads::SimulatedAdNetwork* AdNetworkHandler::Network() const {
  sdk::Services* services = DeviceServices::Of(engine());
  const int n = static_cast<int>(network());
  // The numbers 1 to 6 run from PLATFORM_ADS to APPLOVIN, while the key list starts at 0: ADMOB is
  // 2 and takes key 1. KESTREL (0), NONE (7) and the load states have no network here.
  if (!services || n < 1 || n > 6) return nullptr;
  return services->ads().network(sdk::ads::AdSettingsFile::Keys()[static_cast<std::size_t>(n - 1)]);
}

PluginManager* AdNetworkHandler::Hub() { return PluginManager::Instance.get(); }

std::function<void()> AdNetworkHandler::Forward(void (AdNetworkHandler::*handler)()) {
  // The outer function only queues; the wrapper is tested and called in the inner one. Calling
  // through a pointer to a virtual member still picks the override, so a subclass's
  // OnInterstitialClosed is reached from here.
  return [self = eng::Ref<AdNetworkHandler>(this), handler] {
    MainThread::Call([self, handler] {
      if (AdNetworkHandler* h = self.get()) (h->*handler)();
    });
  };
}

void AdNetworkHandler::Later(std::function<void(AdNetworkHandler&)> work) {
  MainThread::Call([self = eng::Ref<AdNetworkHandler>(this), work = std::move(work)] {
    if (self) work(*self);
  });
}

// One request of either placement; the answer, or the refusal of a network not set up, comes
// back through MainThread.
void AdNetworkHandler::Load(sdk::ads::AdKind kind) {
  // Takes the wrapper as a parameter, so the refusal sent through Later and the network's own
  // answer share the same choice of handler.
  const auto answer = [kind](AdNetworkHandler& h, bool loaded) {
    if (kind == AdKind::Interstitial)
      loaded ? h.OnInterstitialLoaded() : h.OnInterstitialFailedToLoad();
    else
      loaded ? h.OnRewardedVideoLoaded() : h.OnRewardedVideoFailedToLoad();
  };
  sdk::ads::SimulatedAdNetwork* n = Network();
  if (!isInitialized || !n) return Later([answer](AdNetworkHandler& h) { answer(h, false); });
  auto self = eng::Ref<AdNetworkHandler>(this);
  n->Load(
      kind,
      [self, answer](const sdk::ads::LoadResult& r) {
        // Only the flag is copied out of r, because r is a reference and the queued call may run
        // after it has ended.
        MainThread::Call([self, answer, loaded = r.loaded] {
          if (self) answer(*self, loaded);
        });
      },
      engine().time().unscaledTime());
}

void AdNetworkHandler::RequestInterstitial() {
  if (IsInterstitialReady()) return OnInterstitialLoaded();
  Load(AdKind::Interstitial);
}

bool AdNetworkHandler::IsInterstitialReady() const {
  const sdk::ads::SimulatedAdNetwork* n = Network();
  return n && n->IsReady(AdKind::Interstitial);
}

void AdNetworkHandler::ShowInterstitial() {
  sdk::ads::SimulatedAdNetwork* n = Network();
  if (!n) return;
  sdk::ads::AdShowHandlers handlers;
  // The base handler for closing does nothing; the event matters to subclasses that override it.
  handlers.closed = Forward(&AdNetworkHandler::OnInterstitialClosed);
  n->Show(AdKind::Interstitial, std::move(handlers), engine().time().unscaledTime());
}

void AdNetworkHandler::RequestRewardedVideo() {
  if (IsRewardedVideoReady()) return OnRewardedVideoLoaded();
  Load(AdKind::RewardedVideo);
}

bool AdNetworkHandler::IsRewardedVideoReady() const {
  const sdk::ads::SimulatedAdNetwork* n = Network();
  return n && n->IsReady(AdKind::RewardedVideo);
}

void AdNetworkHandler::ShowRewardedVideo() {
  sdk::ads::SimulatedAdNetwork* n = Network();
  if (!n) return;
  sdk::ads::AdShowHandlers handlers;
  // Earning the reward and closing the video are separate events with separate handlers, so the
  // reward does not hang on the closing report.
  handlers.rewarded = Forward(&AdNetworkHandler::OnRewardedVideoEarned);
  handlers.closed = Forward(&AdNetworkHandler::OnRewardedVideoClosed);
  n->Show(AdKind::RewardedVideo, std::move(handlers), engine().time().unscaledTime());
}

void AdNetworkHandler::OnInterstitialLoaded() {
  // The hub records which network holds the ad by its number, for example 2 for ADMOB.
  if (PluginManager* hub = Hub()) hub->LoadedAd = static_cast<int>(network());
}

void AdNetworkHandler::OnInterstitialFailedToLoad() {
  if (PluginManager* hub = Hub()) hub->OnInterstitialAdFailedToLoad();
}

void AdNetworkHandler::OnRewardedVideoLoaded() {
  if (PluginManager* hub = Hub()) hub->LoadedRewardedAd = static_cast<int>(network());
}

void AdNetworkHandler::OnRewardedVideoFailedToLoad() {
  if (PluginManager* hub = Hub()) hub->OnRewardedVideoAdFailedToLoad();
}

void AdNetworkHandler::OnRewardedVideoEarned() {
  if (PluginManager* hub = Hub()) hub->OnRewardedVideoFinished();
}

void AdNetworkHandler::OnRewardedVideoClosed() {
  if (PluginManager* hub = Hub()) hub->OnRewardVideoMiddleClosed();
}
