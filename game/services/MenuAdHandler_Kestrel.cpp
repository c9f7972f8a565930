/*
 * Stands between start-up and the game. Start loads the game's first scene directly when there is
 * no connection, and otherwise walks the MenuAds list for an ad to show. An interstitial goes on
 * into the game from its callback, the house ad from Close, and a walk that finds nothing by
 * itself. These three meet in LoadRecordAndGame, which asks for the game data before it changes
 * the scene.
 */
#include "services/MenuAdHandler_Kestrel.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "services/DeploymentSettings.h"
#include "services/GameDataHandler.h"
#include "services/HouseAdPicture.h"
#include "services/KestrelAdHandler_Kestrel.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "services/LinkRules.h"
#include "services/MainThread.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/TextFile.h"

eng::Ref<MenuAdHandler_Kestrel> MenuAdHandler_Kestrel::Instance;
// Static, so it outlasts the component: once set, a later LoadMenuAd goes straight on to the game.
bool MenuAdHandler_Kestrel::isAdLoaded = false;

namespace {
// Gives the handler just when both documents are present, so callers test one pointer and may then
// follow CommonData and BaseData.
const ServerDataHandler* Documents() {
  const ServerDataHandler* data = ServerDataHandler::Instance.get();
  return data && data->CommonData && data->BaseData ? data : nullptr;
}
}  // namespace

void MenuAdHandler_Kestrel::Awake() { Instance = eng::Ref<MenuAdHandler_Kestrel>(this); }

// The desktop's reachability is the start-up check's answer.
void MenuAdHandler_Kestrel::Start() {
  const PluginManager* hub = PluginManager::Instance.get();
  if (!hub || !hub->isInternetAvailable) return LoadGameScene();
  LoadMenuAd();
}

void MenuAdHandler_Kestrel::OnApplicationPause(bool paused) {
  // Coming back to the application with the house ad still up counts as closing it, for instance
  // after a click opened the store. The scene name keeps this to the start-up scene.
  if (!paused && MenuAd && MenuAd->activeSelf() && scenes().GetActiveScene().name == "BaseScene") Close();
}

void MenuAdHandler_Kestrel::LoadMenuAd() {
  const ServerDataHandler* data = Documents();
  const std::string own = DeploymentSettings::Load(engine()).packageName;
  // The test of data comes first because the search reads CommonData.
  const bool excluded = data && std::ranges::find(data->CommonData->MenuAd.excludeMenuAds, own) !=
                                    data->CommonData->MenuAd.excludeMenuAds.end();
  if (!data || excluded || isAdLoaded) {
    spdlog::info("BaseScene: no start-up ad ({})", !data      ? "no documents"
                                                   : excluded ? "this game is excluded"
                                                              : "shown already");
    return LoadRecordAndGame();
  }
  // The count bounds the walk in LoadAd, so it has to be set before that call.
  TotalAdsCount = static_cast<int>(data->BaseData->MenuAds.size());
  LoadAd();
}

void MenuAdHandler_Kestrel::LoadAd() {
  const ServerDataHandler* data = Documents();
  PluginManager* hub = PluginManager::Instance.get();
  // Takes the first entry that can be shown. With ADMOB then KESTREL and no interstitial loaded,
  // index 0 is passed over and index 1 brings up the house ad.
  while (data && hub && PresentAdIndex < TotalAdsCount) {
    const ADS entry = data->BaseData->MenuAds[static_cast<std::size_t>(PresentAdIndex)];
    if (entry == ADS::ADMOB) {
      if (scenes().GetActiveScene().name == "BaseScene" && hub->IsAdmobInterstitialLoaded()) {
        isAdLoaded = true;
        // The callback carries no pointer to this component. It moves to the main thread and looks
        // Instance up there, as the component may be gone when the ad ends.
        hub->ShowAdmobInterstitial([] {
          MainThread::Call([] {
            if (MenuAdHandler_Kestrel* self = Instance.get()) self->LoadRecordAndGame();
          });
        });
        return;
      }
      ++PresentAdIndex;
      continue;
    }
    if (entry == ADS::KESTREL) {
      isAdLoaded = true;
      return ShowHouseAd();
    }
    // An entry of another kind ends the walk, and the game is loaded.
    break;
  }
  spdlog::info("BaseScene: nothing to show from MenuAds");
  LoadRecordAndGame();
}

// Any reason not to show the picture (none cached, the game installed already, a refused
// package, a file that is no picture within the limits) goes on into the game.
void MenuAdHandler_Kestrel::ShowHouseAd() {
  const ServerDataHandler* data = Documents();
  const PluginManager* hub = PluginManager::Instance.get();
  const std::string package = data ? data->CommonData->MenuAd.KestrelAd.PackageName : std::string();
  // The size limit applies to the read itself, before any decoding is tried.
  const std::optional<std::string> bytes =
      TextFile::ReadIfPresent(KestrelAdHandler_Kestrel::CachePath(engine()), HouseAdPicture::Limits{}.maxBytes);
  KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get();
  // Without a bridge the installed check is passed over and the ad may still show. Both the object
  // and its image must be set.
  if (!bytes || !LinkRules::IsPackageName(package) || (bridge && bridge->IsAppInstalled(package)) || !MenuAd ||
      !menuAd) {
    spdlog::info("BaseScene: house ad of \"{}\" not shown", package);
    return ContinueLater();
  }
  std::string why;
  const std::optional<HouseAdPicture> picture = HouseAdPicture::Decode(*bytes, &why);
  if (!picture) {
    spdlog::warn("BaseScene: house-ad picture refused: {}", why);
    return ContinueLater();
  }
  spdlog::info("BaseScene: house ad of {} ({} x {}, {})", package, picture->width, picture->height,
               hub && hub->isPotraitGame ? "portrait" : "landscape");
  menuAdTexture = std::make_shared<eng::Texture>("kestrel_ad", picture->width, picture->height, picture->rgba);
  auto sprite = std::make_shared<eng::Sprite>("kestrel_ad", menuAdTexture);
  sprite->pixelSize = {picture->width, picture->height};
  // menuAd is the image that takes the picture, MenuAd the object that is switched on once the
  // picture is in place.
  menuAd->sprite = sprite;
  MenuAd->SetActive(true);
}

// Queues the step instead of taking it here, so the calls from Start down to ShowHouseAd return
// before the scene changes. A MainThread must be awake by then, or Call drops the work and the
// game is not loaded.
void MenuAdHandler_Kestrel::ContinueLater() {
  MainThread::Call([] {
    if (MenuAdHandler_Kestrel* self = Instance.get()) self->LoadRecordAndGame();
  });
}

void MenuAdHandler_Kestrel::OnAdClick() {
  const ServerDataHandler* data = Documents();
  PluginManager* hub = PluginManager::Instance.get();
  if (!data || !hub) return;
  const std::string& package = data->CommonData->MenuAd.KestrelAd.PackageName;
  // The name is read afresh at the click, so it is checked again before it goes to the store call.
  if (LinkRules::IsPackageName(package)) hub->OpenStoreDetails(package);
}

void MenuAdHandler_Kestrel::Close() {
  LoadRecordAndGame();
  // Once hidden, the ad is no longer active, so a later return to the application does not close
  // it a second time.
  DisableMenuAd();
}

void MenuAdHandler_Kestrel::DisableMenuAd() {
  if (MenuAd) MenuAd->SetActive(false);
}

void MenuAdHandler_Kestrel::LoadRecordAndGame() {
  // Asked for before the scene change; without a GameDataHandler the scene is loaded all the same.
  if (GameDataHandler* data = GameDataHandler::Instance.get()) data->NoInternetLoadGameData();
  LoadGameScene();
}

void MenuAdHandler_Kestrel::LoadGameScene() {
  const PluginManager* hub = PluginManager::Instance.get();
  // With no scene name there is nowhere to go, so the current scene stays and a warning is logged.
  if (!hub || hub->NextScene.empty()) return spdlog::warn("BaseScene: no hub to name the game's first scene");
  scenes().LoadScene(hub->NextScene);
}

// This method and the three after it pass a request on to the hub and do nothing without one.
void MenuAdHandler_Kestrel::ShowInterstitial() {
  if (PluginManager* hub = PluginManager::Instance.get()) hub->ShowLevelCompletedInterstitialAd();
}

void MenuAdHandler_Kestrel::ShowRewardedVideo() {
  if (PluginManager* hub = PluginManager::Instance.get())
    hub->ShowRewardedVideoAd(RewardType_Kestrel::videoRewardCoins);
}

void MenuAdHandler_Kestrel::RequestInterstitial() {
  if (PluginManager* hub = PluginManager::Instance.get()) hub->RequestInterstitial();
}

void MenuAdHandler_Kestrel::Purchase() {
  // Calls the hub's sharing with COMMON; nothing is bought here.
  if (PluginManager* hub = PluginManager::Instance.get()) hub->NativeShare(::NativeShare::COMMON);
}

void MenuAdHandler_Kestrel::Describe(eng::ClassBuilder<MenuAdHandler_Kestrel>& c) {
  using T = MenuAdHandler_Kestrel;
  // MenuAd and menuAd differ by case alone, so their names here must keep it. isAdLoaded goes
  // through Static because it belongs to the class.
  c.Field("PresentAdIndex", &T::PresentAdIndex)
      .Field("TotalAdsCount", &T::TotalAdsCount)
      .Field("MenuAd", &T::MenuAd)
      .Field("menuAd", &T::menuAd)
      .Static("isAdLoaded", &T::isAdLoaded)
      .Method("LoadMenuAd", &T::LoadMenuAd)
      .Method("LoadAd", &T::LoadAd)
      .Method("OnAdClick", &T::OnAdClick)
      .Method("Close", &T::Close)
      .Method("LoadGameScene", &T::LoadGameScene)
      .Method("DisableMenuAd", &T::DisableMenuAd)
      .Method("ShowInterstitial", &T::ShowInterstitial)
      .Method("ShowRewardedVideo", &T::ShowRewardedVideo)
      .Method("RequestInterstitial", &T::RequestInterstitial)
      .Method("Purchase", &T::Purchase);
}
