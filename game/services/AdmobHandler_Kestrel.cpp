/*
 * Adds a start-up phase and pacing to the common network wrapper. Awake remembers which scene is
 * active, and the load answers compare against it to tell a start-up ad from a later one. The
 * hub's lastShown links the methods: a successful load sets it to 0, and the next game-page
 * request measures it against the configured delay.
 */
#include "services/AdmobHandler_Kestrel.h"

#include "engine/scene/SceneManager.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"

eng::Ref<AdmobHandler_Kestrel> AdmobHandler_Kestrel::Instance;

namespace {
constexpr int kAdmob = static_cast<int>(ADS::ADMOB);
}

void AdmobHandler_Kestrel::Awake() {
  Instance = eng::Ref<AdmobHandler_Kestrel>(this);
  // Awake has to run while the services scene is active, since this name is what InServicesScene
  // compares with later.
  servicesScene_ = scenes().GetActiveScene().name;
}

bool AdmobHandler_Kestrel::InServicesScene() const { return scenes().GetActiveScene().name == servicesScene_; }

bool AdmobHandler_Kestrel::InitializeAndLoad() {
  // The base version is named outright: this class's own Initialize calls InitializeAndLoad and
  // would recurse without end.
  AdNetworkHandler::Initialize();
  const PluginManager* hub = Hub();
  const sdk::ads::SimulatedAdNetwork* network = Network();
  // A network that is off would never answer: the start-up goes on at once instead of waiting.
  if (!hub || !hub->isInternetAvailable || !network || network->off() || IsInterstitialReady()) return false;
  // Calls Load directly, so the pacing in RequestInterstitial does not hold back the start-up ad.
  Load(sdk::ads::AdKind::Interstitial);
  return true;
}

// Paced: online and more than AdToAdDelay seconds since the last ADMOB load.
void AdmobHandler_Kestrel::RequestInterstitial(RequestPage page) {
  PluginManager* hub = Hub();
  if (page == RequestPage::Game_Page) {
    const ServerDataHandler* data = ServerDataHandler::Instance.get();
    const float delay = data && data->BaseData ? data->BaseData->AdsDelay.AdToAdDelay : 0.f;
    // With a delay of 30, a lastShown of exactly 30 is still refused and 30.5 passes. Without the
    // document the delay is 0.
    if (!hub || !hub->isInternetAvailable || !(hub->lastShown > delay))
      return Later([](AdNetworkHandler&) {
        // Goes straight to the hub instead of through OnInterstitialFailedToLoad, so a paced
        // refusal never counts as the answer to the start-up load.
        if (PluginManager* h = Hub()) h->OnInterstitialAdFailedToLoad();
      });
  }
  if (IsInterstitialReady()) {
    // An ad that is already waiting does not pass through OnInterstitialLoaded, so lastShown is
    // not reset.
    if (hub) hub->LoadedAd = kAdmob;
    return;
  }
  Load(sdk::ads::AdKind::Interstitial);
}

void AdmobHandler_Kestrel::OnInterstitialLoaded() {
  PluginManager* hub = Hub();
  if (InServicesScene()) {
    isInitialized = true;
    if (hub) hub->OnAdmobInitialized();
  }
  if (!hub) return;
  hub->LoadedAd = kAdmob;
  hub->lastShown = 0.f;
}

void AdmobHandler_Kestrel::OnInterstitialFailedToLoad() {
  if (!InServicesScene()) return AdNetworkHandler::OnInterstitialFailedToLoad();
  isInitialized = true;
  if (PluginManager* hub = Hub()) hub->OnAdmobInitialized();
}

void AdmobHandler_Kestrel::OnInterstitialClosed() {
  if (!onStartUpAdClosed) return;
  // The callback is moved out and the member cleared before the call, so it runs once, and a new
  // callback set from inside it is not wiped afterwards.
  auto closed = std::move(onStartUpAdClosed);
  onStartUpAdClosed = nullptr;
  closed();
}

void AdmobHandler_Kestrel::OnRewardedVideoClosed() {
  PluginManager* hub = Hub();
  if (!hub) return;
  // Cleared before the next request, because a request that finds a video ready sets this number
  // at once, and clearing later would erase it.
  hub->LoadedRewardedAd = static_cast<int>(ADS::NONE);
  hub->RequestRewardedVideoAd();
  hub->OnRewardVideoMiddleClosed();
}

void AdmobHandler_Kestrel::Describe(eng::ClassBuilder<AdmobHandler_Kestrel>& c) {
  using T = AdmobHandler_Kestrel;
  c.Field("isInitialized", static_cast<bool T::*>(&T::isInitialized));
}
