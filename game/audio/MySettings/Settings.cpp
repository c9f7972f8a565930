/*
 * Runs a settings screen on top of the preference store. Start fills in missing switches and asks
 * for the music, Update redraws both switches from the store, and ButtonActions handles all
 * buttons by name. Music presses also cue the SoundController, while Back and Home schedule a
 * scene change. Names that match no branch are ignored.
 */
#include "audio/MySettings/Settings.h"

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"

namespace MySettings {

namespace {
// Seconds between a Back or Home press and the scene change, which leaves the click time to be
// heard.
constexpr float kLeaveDelay = 0.5f;
}

void Settings::Faces(const eng::Ref<eng::GameObject>& shown, const eng::Ref<eng::GameObject>& hidden) {
  if (shown) shown->SetActive(true);
  if (hidden) hidden->SetActive(false);
}

void Settings::ShowSwitch(const char* key, const eng::Ref<eng::GameObject>& on, const eng::Ref<eng::GameObject>& off) {
  const int value = prefs().GetInt(key);
  if (value == 1) Faces(on, off);
  if (value == 0) Faces(off, on);
}

void Settings::Start() {
  // Only missing keys are written, so a stored 0 survives. This has to come before PlayBg, which
  // stays silent unless "MusicBool" is 1.
  if (!prefs().HasKey("MusicBool")) prefs().SetInt("MusicBool", 1);
  if (!prefs().HasKey("SoundBool")) prefs().SetInt("SoundBool", 1);
  SoundController::Cue(&SoundController::PlayBg);
}

void Settings::Update() {
  ShowSwitch("SoundBool", SoundOn, SoundOff);
  ShowSwitch("MusicBool", MusicOn, MusicOff);
}

void Settings::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn == "MusicOn") {
    prefs().SetInt("MusicBool", 1);
    Faces(MusicOff, MusicOn);
    // PlayBg checks the switch itself, so the 1 must be stored first.
    SoundController::Cue(&SoundController::PlayBg);
  } else if (ClickedBtn == "MusicOff") {
    SoundController::Cue(&SoundController::Stopsound);
    prefs().SetInt("MusicBool", 0);
    Faces(MusicOn, MusicOff);
  } else if (ClickedBtn == "SoundOn") {
    prefs().SetInt("SoundBool", 1);
    Faces(SoundOff, SoundOn);
  } else if (ClickedBtn == "SoundOff") {
    prefs().SetInt("SoundBool", 0);
    Faces(SoundOn, SoundOff);
  } else if (ClickedBtn == "Back" || ClickedBtn == "Home") {
    // Invoke finds its target by the name registered in Describe, so these strings must change
    // together with the ones there.
    Invoke(ClickedBtn == "Back" ? "BackBtnAction" : "HomeBtnAction", kLeaveDelay);
    SoundController::Cue(&SoundController::PlayClickSound);
  }
}

void Settings::BackBtnAction() { scenes().LoadScene("MenuNew"); }

void Settings::HomeBtnAction() { scenes().LoadScene("MenuNew"); }

void Settings::Describe(eng::ClassBuilder<Settings>& c) {
  c.Field("MusicOn", &Settings::MusicOn)
      .Field("MusicOff", &Settings::MusicOff)
      .Field("SoundOn", &Settings::SoundOn)
      .Field("SoundOff", &Settings::SoundOff)
      .Field("BgSound", &Settings::BgSound)
      .Field("BgImage", &Settings::BgImage)
      .Field("HomeBtn", &Settings::HomeBtn)
      .Field("BackBtn", &Settings::BackBtn)
      .Method("ButtonActions", &Settings::ButtonActions)
      .Method("BackBtnAction", &Settings::BackBtnAction)
      .Method("HomeBtnAction", &Settings::HomeBtnAction);
}

}  // namespace MySettings
