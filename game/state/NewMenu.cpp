/*
 * Runs a menu whose buttons name their action by string. Start asks the plugin hub for both ad
 * types, fills in missing sound switches and cues the music. ButtonActions then picks a branch by
 * name, cues the click and either calls the hub or loads a scene. A name that matches no branch
 * does nothing.
 */
#include "state/NewMenu.h"

#include "audio/SoundController.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "services/PluginManager.h"

void NewMenu::Start() {
  if (PluginManager* hub = PluginManager::Instance.get()) {
    hub->RequestInterstitial();
    hub->RequestRewardedVideoAd();
  }
  // Written only when the key is absent, so a switch the player saved as 0 stays 0.
  if (!prefs().HasKey("MusicBool")) prefs().SetInt("MusicBool", 1);
  if (!prefs().HasKey("SoundBool")) prefs().SetInt("SoundBool", 1);
  SoundController::Cue(&SoundController::PlayBg);
}

void NewMenu::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn == "Play") {
    SoundController::Cue(&SoundController::PlayClickSound);
    // The scene loads half a second after the click cue. The method is given as a string, so
    // renaming it means changing this too.
    Invoke("PlayBtnAction", 0.5f);
  } else if (ClickedBtn == "Ach" || ClickedBtn == "Ldb") {
    if (PluginManager* hub = PluginManager::Instance.get()) {
      if (ClickedBtn == "Ach")
        hub->ShowAcheivments();
      else
        hub->ShowLeaderboard();
    }
    SoundController::Cue(&SoundController::PlayClickSound);
  } else if (ClickedBtn == "MoreGames") {
    if (PluginManager* hub = PluginManager::Instance.get()) hub->MoreGames();
    SoundController::Cue(&SoundController::PlayClickSound);
  } else if (ClickedBtn == "Settings") {
    SoundController::Cue(&SoundController::PlayClickSound);
    SettingsBtnAction();
  }
}

void NewMenu::PlayBtnAction() { scenes().LoadScene("CharSel"); }

void NewMenu::SettingsBtnAction() { scenes().LoadScene("Settings"); }

void NewMenu::Describe(eng::ClassBuilder<NewMenu>& c) {
  c.Field("PlayBtn", &NewMenu::PlayBtn)
      .Field("AchBtn", &NewMenu::AchBtn)
      .Field("LdbBtn", &NewMenu::LdbBtn)
      .Field("SettingsBtn", &NewMenu::SettingsBtn)
      .Field("MGBtn", &NewMenu::MGBtn)
      .Method("ButtonActions", &NewMenu::ButtonActions)
      .Method("PlayBtnAction", &NewMenu::PlayBtnAction)
      .Method("SettingsBtnAction", &NewMenu::SettingsBtnAction);
}
