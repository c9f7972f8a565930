#include "services/PlatformAdsHandler_Kestrel.h"

#include "engine/scene/SceneManager.h"
#include "services/PluginManager.h"

eng::Ref<PlatformAdsHandler_Kestrel> PlatformAdsHandler_Kestrel::Instance;

void PlatformAdsHandler_Kestrel::Awake() { Instance = eng::Ref<PlatformAdsHandler_Kestrel>(this); }

// The start-up ad scene leaves by loading the game's first scene; that is when this network starts.
void PlatformAdsHandler_Kestrel::Update() {
  const std::string& scene = scenes().GetActiveScene().name;
  if (!isInitialized && lastScene_ == "BaseScene" && scene != lastScene_) Initialize();
  lastScene_ = scene;
}

void PlatformAdsHandler_Kestrel::Initialize() {
  AdNetworkHandler::Initialize();
  Preload(sdk::ads::AdKind::Interstitial);
  Preload(sdk::ads::AdKind::RewardedVideo);
}

void PlatformAdsHandler_Kestrel::Preload(sdk::ads::AdKind kind) {
  bool& loading = loading_[static_cast<std::size_t>(kind)];
  if (loading || !isInitialized) return;
  loading = true;
  Load(kind);
}

// Ready counts as loaded; not ready as a failure to load (through MainThread, like an answer),
// and the network starts its next load.
void PlatformAdsHandler_Kestrel::Ask(sdk::ads::AdKind kind) {
  const bool interstitial = kind == sdk::ads::AdKind::Interstitial;
  if (interstitial ? IsInterstitialReady() : IsRewardedVideoReady()) {
    if (PluginManager* hub = Hub()) (interstitial ? hub->LoadedAd : hub->LoadedRewardedAd) = static_cast<int>(network());
    return;
  }
  Preload(kind);
  Later([interstitial](AdNetworkHandler&) {
    PluginManager* hub = Hub();
    if (hub && interstitial) hub->OnInterstitialAdFailedToLoad();
    if (hub && !interstitial) hub->OnRewardedVideoAdFailedToLoad();
  });
}

void PlatformAdsHandler_Kestrel::OnRewardedVideoClosed() {
  AdNetworkHandler::OnRewardedVideoClosed();
  Preload(sdk::ads::AdKind::RewardedVideo);
}

void PlatformAdsHandler_Kestrel::Describe(eng::ClassBuilder<PlatformAdsHandler_Kestrel>& c) {
  using T = PlatformAdsHandler_Kestrel;
  c.Field("isInitialized", static_cast<bool T::*>(&T::isInitialized));
}
