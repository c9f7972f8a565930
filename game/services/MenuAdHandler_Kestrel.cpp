#include "services/MenuAdHandler_Kestrel.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneManager.h"
#include "services/GameDataHandler.h"
#include "services/PluginManager.h"

eng::Ref<MenuAdHandler_Kestrel> MenuAdHandler_Kestrel::Instance;
bool MenuAdHandler_Kestrel::isAdLoaded = false;

void MenuAdHandler_Kestrel::Awake() { Instance = eng::Ref<MenuAdHandler_Kestrel>(this); }

// The desktop's reachability is the start-up check's answer.
void MenuAdHandler_Kestrel::Start() {
  const PluginManager* hub = PluginManager::Instance.get();
  if (!hub || !hub->isInternetAvailable) return LoadGameScene();
  LoadMenuAd();
}

void MenuAdHandler_Kestrel::LoadMenuAd() {
  spdlog::info("BaseScene: no start-up ad on this build");
  LoadRecordAndGame();
}

void MenuAdHandler_Kestrel::LoadRecordAndGame() {
  if (GameDataHandler* data = GameDataHandler::Instance.get()) data->NoInternetLoadGameData();
  LoadGameScene();
}

void MenuAdHandler_Kestrel::LoadGameScene() {
  const PluginManager* hub = PluginManager::Instance.get();
  if (!hub || hub->NextScene.empty()) return spdlog::warn("BaseScene: no hub to name the game's first scene");
  scenes().LoadScene(hub->NextScene);
}

void MenuAdHandler_Kestrel::Describe(eng::ClassBuilder<MenuAdHandler_Kestrel>& c) {
  using T = MenuAdHandler_Kestrel;
  c.Field("PresentAdIndex", &T::PresentAdIndex)
      .Field("TotalAdsCount", &T::TotalAdsCount)
      .Static("isAdLoaded", &T::isAdLoaded)
      .Method("LoadMenuAd", &T::LoadMenuAd)
      .Method("LoadGameScene", &T::LoadGameScene);
}
