/*
 * Rewards a finished level and unlocks the next one. Start does all the bookkeeping in a fixed
 * order: cap the progress, compare it with the slot just played, advance it if they match, then
 * pay and display. After that the screen only redraws the balance and answers buttons. Inst
 * exposes the live screen to other code and is null when none is running.
 */
#include "screens/LevelcompleteNew.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "audio/SoundController.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"
#include "services/DeviceServices.h"
#include "state/BuildSettings.h"
#include "state/LevelSlots.h"

LevelcompleteNew* LevelcompleteNew::Inst = nullptr;
std::string LevelcompleteNew::subject;
std::string LevelcompleteNew::body;

void LevelcompleteNew::Start() {
  Inst = this;
  // Both texts are static and loaded before a share button can use them; they outlive the screen
  // until the next Start replaces them.
  subject = BuildSettings::Get(engine(), "ShareSubject");
  body = BuildSettings::Get(engine(), "ShareText");
  // Capping comes first because the comparison below uses the result: a stored 30 becomes 25, so
  // finishing slot 25 counts as the newest one.
  if (prefs().GetInt("UnLockedLevels") >= LevelSlots::kClassicSlots)
    prefs().SetInt("UnLockedLevels", LevelSlots::kClassicSlots);
  int coins = 2000;
  // Equality means the newest unlocked slot was played. With both at 7, progress moves to 8 and
  // 4000 coins are paid; replaying slot 3 pays 2000 and leaves progress at 7.
  if (prefs().GetInt("ClickedLevel") == prefs().GetInt("UnLockedLevels")) {
    prefs().SetInt("UnLockedLevels", prefs().GetInt("UnLockedLevels") + 1);
    coins = 4000;
  }
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") + coins);
  ScreenObjects::SetText(LevelScore, std::to_string(coins));
  // The step above may have raised the count, so it is capped again, this time to the services
  // limit.
  if (prefs().GetInt("UnLockedLevels") >= LevelSlots::kServicesSlots)
    prefs().SetInt("UnLockedLevels", LevelSlots::kServicesSlots);
  ScreenServices::LevelCompletedInterstitial();
  ShowTotal();
  SoundController::Cue(&SoundController::LevelComplete);
}

void LevelcompleteNew::Update() { ShowTotal(); }

void LevelcompleteNew::OnDestroy() {
  // The test keeps an older screen, destroyed after a newer one has started, from clearing the
  // newer one's pointer.
  if (Inst == this) Inst = nullptr;
}

void LevelcompleteNew::ShowTotal() { ScreenObjects::SetText(TotalScore, std::to_string(prefs().GetInt("TotalScore"))); }

void LevelcompleteNew::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn == "Next") {
    SoundController::Cue(&SoundController::PlayClickSound);
    // Scene changes wait half a second after the click sound is cued; the share and video buttons
    // act at once and load no scene here.
    Invoke("nextBtnAction", 0.5f);
  } else if (ClickedBtn == "Home") {
    SoundController::Cue(&SoundController::PlayClickSound);
    Invoke("HomeBtnAction", 0.5f);
  } else if (ClickedBtn == "Share") {
    DeviceServices::Share(engine(), subject, body);
  } else if (ClickedBtn == "FBShare") {
    // Same text as the plain share, with the Android package name of the Facebook app added.
    DeviceServices::Share(engine(), subject, body, "com.facebook.katana");
  } else if (ClickedBtn == "2X") {
    ScreenServices::RewardedVideo(RewardType_Kestrel::x2coins);
  } else if (ClickedBtn == "WatchVideo") {
    ScreenServices::RewardedVideo(RewardType_Kestrel::videoRewardCoins);
  }
}

void LevelcompleteNew::nextBtnAction() { scenes().LoadScene("CharSel"); }

void LevelcompleteNew::HomeBtnAction() { scenes().LoadScene("MenuNew"); }

void LevelcompleteNew::DoubleCoins() {
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") + 4000);
  ScreenObjects::SetText(LevelScore, "8000");
  ShowTotal();
}

void LevelcompleteNew::Describe(eng::ClassBuilder<LevelcompleteNew>& c) {
  using T = LevelcompleteNew;
  c.Field("LevelScore", &T::LevelScore)
      .Field("TotalScore", &T::TotalScore)
      .Field("HomeBtn", &T::HomeBtn)
      .Field("NextBtn", &T::NextBtn)
      .Field("ShareBtn", &T::ShareBtn)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("nextBtnAction", &T::nextBtnAction)
      .Method("HomeBtnAction", &T::HomeBtnAction)
      .Method("DoubleCoins", &T::DoubleCoins);
}
