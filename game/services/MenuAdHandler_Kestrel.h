#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Image;
class Texture;
}  // namespace eng

// The start-up ad scene "BaseScene": tries the entries of BaseData.MenuAds in order - the ADMOB
// interstitial if it is loaded, or the house ad from the cache file - at most once per run, then
// loads the local services record and the game's first scene (PluginManager::NextScene). No ad at
// all for a game listed in excludeMenuAds, without the documents, or offline.
class MenuAdHandler_Kestrel : public eng::Behaviour {
 public:
  static eng::Ref<MenuAdHandler_Kestrel> Instance;
  static bool isAdLoaded;

  int PresentAdIndex = 0;
  int TotalAdsCount = 0;
  // The panel and the image that shows the picture (scene wiring).
  eng::Ref<eng::GameObject> MenuAd;
  eng::Ref<eng::Image> menuAd;
  std::shared_ptr<eng::Texture> menuAdTexture;

  void Awake() override;
  void Start() override;
  // Back from the store page the ad opened: on into the game.
  void OnApplicationPause(bool paused) override;

  void LoadMenuAd();
  void LoadAd();
  // The panel's buttons.
  void OnAdClick();
  void Close();
  void LoadGameScene();
  void DisableMenuAd();
  // Buttons a start-up scene may offer, forwarded to the hub.
  void ShowInterstitial();
  void ShowRewardedVideo();
  void RequestInterstitial();
  void Purchase();

  static void Describe(eng::ClassBuilder<MenuAdHandler_Kestrel>& c);

 private:
  void ShowHouseAd();
  void LoadRecordAndGame();
  void ContinueLater();
};
