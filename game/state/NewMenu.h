#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The services main menu: pre-loads an interstitial and a rewarded video, starts the music.
class NewMenu : public eng::Behaviour {
 public:
  // Wired in scenes, not read by the code.
  eng::Ref<eng::GameObject> PlayBtn, AchBtn, LdbBtn, SettingsBtn, MGBtn;

  void Start() override;
  void ButtonActions(std::string ClickedBtn);
  void PlayBtnAction();
  void SettingsBtnAction();

  static void Describe(eng::ClassBuilder<NewMenu>& c);
};
