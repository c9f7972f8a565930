/*
 * Runs a level menu split over two pages. Set-up fills in missing saved values, shows the unlocked
 * levels and opens the page that fits the player's progress. Button taps arrive as text in
 * ButtonActions, which turns the page, asks for a rewarded video, goes back, or stores the chosen
 * level and its scene. CurrentCount holds the page, and CheckLocks has to run after each change to
 * it, because the objects on screen don't follow it by themselves.
 */
#include "screens/NewLevelSelection.h"

#include "audio/SoundController.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "screens/LevelProgress.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"
#include "state/LevelSlots.h"

void NewLevelSelection::Awake() {
  // A first run starts with level 1 both unlocked and clicked; values that are already stored stay
  // as they are.
  if (!prefs().HasKey("UnLockedLevels")) prefs().SetInt("UnLockedLevels", 1);
  if (!prefs().HasKey("ClickedLevel")) prefs().SetInt("ClickedLevel", 1);
  const int unlocked = prefs().GetInt("UnLockedLevels");
  LevelProgress::ShowUnlocked(AllLevels, LockedLevels, unlocked);
  // With 10 levels unlocked the screen opens on page 1, with 11 on page 2.
  CurrentCount = unlocked <= 10 ? 1 : 2;
  CheckLocks();
}

void NewLevelSelection::Start() {
  if (prefs().GetInt("MusicBool") == 1) ScreenServices::PlayMusicSource();
}

void NewLevelSelection::CheckLocks() {
  // Both pages and both arrows get an explicit state, so repeating the call changes nothing. A
  // CurrentCount other than 1 shows page 2.
  const bool first = CurrentCount == 1;
  ScreenObjects::SetActive(UnLockPart1, first);
  ScreenObjects::SetActive(LockPart1, first);
  ScreenObjects::SetActive(UnLockPart2, !first);
  ScreenObjects::SetActive(LockPart2, !first);
  ScreenObjects::SetActive(PreBtn, !first);
  ScreenObjects::SetActive(NextBtn, first);
}

void NewLevelSelection::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn == "Next" || ClickedBtn == "Prev") {
    SoundController::Cue(&SoundController::PlayClickSound);
    CurrentCount = ClickedBtn == "Next" ? 2 : 1;
    CheckLocks();
  } else if (ClickedBtn == "Back") {
    SoundController::Cue(&SoundController::PlayClickSound);
    // The scene change waits half a second after the click sound is cued.
    Invoke("BackBtnAction", 0.5f);
  } else if (ClickedBtn == "Free500") {
    ScreenServices::RewardedVideo(RewardType_Kestrel::videoRewardCoins);
    SoundController::Cue(&SoundController::PlayClickSound);
  } else if (const int n = LevelProgress::SlotNumber(ClickedBtn, LevelSlots::kServicesSlots); n > 0) {
    SoundController::Cue(&SoundController::LevelSelBtn);
    // The scene is stored before "Loading" is requested, since LoadnextLevel passes no level
    // along.
    ScreenServices::SetLevelToLoad(LevelSlots::ServicesSceneOf(n));
    prefs().SetInt("ClickedLevel", n);
    Invoke("LoadnextLevel", 0.5f);
  }
}

void NewLevelSelection::BackBtnAction() { scenes().LoadScene("CharSel"); }

void NewLevelSelection::LoadnextLevel() { scenes().LoadScene("Loading"); }

void NewLevelSelection::Describe(eng::ClassBuilder<NewLevelSelection>& c) {
  using T = NewLevelSelection;
  c.Field("AllLevels", &T::AllLevels)
      .Field("LockedLevels", &T::LockedLevels)
      .Field("UnLockPart1", &T::UnLockPart1)
      .Field("UnLockPart2", &T::UnLockPart2)
      .Field("LockPart1", &T::LockPart1)
      .Field("LockPart2", &T::LockPart2)
      .Field("NextBtn", &T::NextBtn)
      .Field("PreBtn", &T::PreBtn)
      .Field("CurrentCount", &T::CurrentCount)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("BackBtnAction", &T::BackBtnAction)
      .Method("LoadnextLevel", &T::LoadnextLevel)
      .Method("CheckLocks", &T::CheckLocks);
}
