#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The start-up ad scene "BaseScene": shows the start-up ad, then loads the local services record
// and the game's first scene (PluginManager::NextScene). The ad itself comes with the ads layer;
// until then the scene goes straight on.
class MenuAdHandler_Kestrel : public eng::Behaviour {
 public:
  static eng::Ref<MenuAdHandler_Kestrel> Instance;
  static bool isAdLoaded;

  int PresentAdIndex = 0;
  int TotalAdsCount = 0;

  void Awake() override;
  void Start() override;
  void LoadMenuAd();
  void LoadGameScene();

  static void Describe(eng::ClassBuilder<MenuAdHandler_Kestrel>& c);

 private:
  void LoadRecordAndGame();
};
