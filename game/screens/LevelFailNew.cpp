/*
 * Settles a failed level: the start step credits a fixed consolation to the stored "TotalScore",
 * and the balance label is then redrawn from the store on every frame. Buttons report by name to
 * one handler; leaving the screen goes through a delayed call by method name, which has to match
 * the name registered in Describe.
 */
#include "screens/LevelFailNew.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "audio/SoundController.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"

void LevelFailNew::Start() {
  ScreenObjects::SetText(LevelScore, std::to_string(kConsolation));
  // Runs once per Start and before ShowTotal, so the first balance drawn already holds the
  // payment: 250 stored becomes 350.
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") + kConsolation);
  ShowTotal();
  ScreenServices::LevelFailedInterstitial();
}

// Reading the store again here makes coins credited while the screen is open appear without any
// callback.
void LevelFailNew::Update() { ShowTotal(); }

void LevelFailNew::ShowTotal() { ScreenObjects::SetText(TotalScore, std::to_string(prefs().GetInt("TotalScore"))); }

void LevelFailNew::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn == "Retry") {
    SoundController::Cue(&SoundController::PlayClickSound);
    Invoke("RetryBtnAction", 0.5f);
  } else if (ClickedBtn == "WatchVideo") {
    ScreenServices::RewardedVideo(RewardType_Kestrel::videoRewardCoins);
  } else if (ClickedBtn == "MG") {
    ScreenServices::MoreGames();
  } else if (ClickedBtn == "Home") {
    SoundController::Cue(&SoundController::PlayClickSound);
    Invoke("HomeBtnAction", 0.5f);
  }
}

void LevelFailNew::RetryBtnAction() { scenes().LoadScene("CharSel"); }

void LevelFailNew::HomeBtnAction() { scenes().LoadScene("MenuNew"); }

void LevelFailNew::Describe(eng::ClassBuilder<LevelFailNew>& c) {
  using T = LevelFailNew;
  c.Field("LevelScore", &T::LevelScore)
      .Field("TotalScore", &T::TotalScore)
      .Field("HomeBtn", &T::HomeBtn)
      .Field("NextBtn", &T::NextBtn)
      .Field("ShareBtn", &T::ShareBtn)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("RetryBtnAction", &T::RetryBtnAction)
      .Method("HomeBtnAction", &T::HomeBtnAction);
}
