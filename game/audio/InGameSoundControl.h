#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The in-level music and sound switches: writes "MusicBool" / "SoundBool" and swaps the on/off faces.
class InGameSoundControl : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> MusicOn, MusicOff, SoundOn, SoundOff;

  void Start() override;
  void OnMusicOnBtnClikced();
  void OnMusicOffBtnClicked();
  void OnSoundOnBtnClicked();
  void OnSoundOffBtnClicked();
  void ButtonActions(std::string ClickedBtn);

  static void Describe(eng::ClassBuilder<InGameSoundControl>& c);

 private:
  // Shows `shown` and hides `hidden`; either may be unwired.
  static void Faces(const eng::Ref<eng::GameObject>& shown, const eng::Ref<eng::GameObject>& hidden);
  void ShowSwitch(const char* key, const eng::Ref<eng::GameObject>& on, const eng::Ref<eng::GameObject>& off);
};
