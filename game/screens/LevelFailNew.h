#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// Services level-failed screen: 100 coins of consolation, an interstitial, retry through the
// character selection.
class LevelFailNew : public eng::Behaviour {
 public:
  static constexpr int kConsolation = 100;

  eng::Ref<eng::Text> LevelScore, TotalScore;
  eng::Ref<eng::GameObject> HomeBtn, NextBtn, ShareBtn;

  void Start() override;
  void Update() override;

  void ButtonActions(std::string ClickedBtn);
  void RetryBtnAction();
  void HomeBtnAction();

  static void Describe(eng::ClassBuilder<LevelFailNew>& c);

 private:
  void ShowTotal();
};
