/*
 * Ties the level's music and sound buttons to two integers in the preference store. Start sets the
 * faces from the stored values, and each button handler then writes 1 or 0. The music handlers
 * also cue the SoundController, so the music starts or stops at once. The sound handlers need no
 * cue, because the controller reads "SoundBool" each time it plays an effect.
 */
#include "audio/InGameSoundControl.h"

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"

void InGameSoundControl::Faces(const eng::Ref<eng::GameObject>& shown, const eng::Ref<eng::GameObject>& hidden) {
  if (shown) shown->SetActive(true);
  if (hidden) hidden->SetActive(false);
}

// Values other than 0 and 1 leave the faces as the scene has them.
void InGameSoundControl::ShowSwitch(const char* key, const eng::Ref<eng::GameObject>& on,
                                    const eng::Ref<eng::GameObject>& off) {
  const int value = prefs().GetInt(key);
  if (value == 1) Faces(on, off);
  if (value == 0) Faces(off, on);
}

void InGameSoundControl::Start() {
  ShowSwitch("SoundBool", SoundOn, SoundOff);
  ShowSwitch("MusicBool", MusicOn, MusicOff);
}

void InGameSoundControl::OnMusicOnBtnClikced() {
  prefs().SetInt("MusicBool", 1);
  Faces(MusicOff, MusicOn);
  // Must follow the write above: PlayBg reads "MusicBool" and does nothing unless it is 1.
  SoundController::Cue(&SoundController::PlayBg);
}

void InGameSoundControl::OnMusicOffBtnClicked() {
  // Stopsound does not look at the switch, so it works while "MusicBool" still holds its old
  // value.
  SoundController::Cue(&SoundController::Stopsound);
  prefs().SetInt("MusicBool", 0);
  Faces(MusicOn, MusicOff);
}

void InGameSoundControl::OnSoundOnBtnClicked() {
  prefs().SetInt("SoundBool", 1);
  Faces(SoundOff, SoundOn);
}

void InGameSoundControl::OnSoundOffBtnClicked() {
  prefs().SetInt("SoundBool", 0);
  Faces(SoundOn, SoundOff);
}

void InGameSoundControl::ButtonActions(std::string /*ClickedBtn*/) {}

void InGameSoundControl::Describe(eng::ClassBuilder<InGameSoundControl>& c) {
  c.Field("MusicOn", &InGameSoundControl::MusicOn)
      .Field("MusicOff", &InGameSoundControl::MusicOff)
      .Field("SoundOn", &InGameSoundControl::SoundOn)
      .Field("SoundOff", &InGameSoundControl::SoundOff)
      .Method("OnMusicOnBtnClikced", &InGameSoundControl::OnMusicOnBtnClikced)
      .Method("OnMusicOffBtnClicked", &InGameSoundControl::OnMusicOffBtnClicked)
      .Method("OnSoundOnBtnClicked", &InGameSoundControl::OnSoundOnBtnClicked)
      .Method("OnSoundOffBtnClicked", &InGameSoundControl::OnSoundOffBtnClicked)
      .Method("ButtonActions", &InGameSoundControl::ButtonActions);
}
