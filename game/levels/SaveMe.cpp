#include "levels/SaveMe.h"

#include "engine/scene/SceneManager.h"
#include "services/PluginManager.h"
#include "services/RewardType_Kestrel.h"

// The revive itself arrives from the services hub when the video completes (PlayerController::SaveMe).
void SaveMe::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn == "VideoBtn") {
    if (PluginManager* hub = PluginManager::Instance.get()) hub->ShowRewardedVideoAd(RewardType_Kestrel::fullhealthresume);
  } else if (ClickedBtn == "Close") {
    scenes().LoadScene("LevelFail");
  }
}

void SaveMe::Describe(eng::ClassBuilder<SaveMe>& c) { c.Method("ButtonActions", &SaveMe::ButtonActions); }
