#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// Services level-complete screen: 4000 coins for a new slot, 2000 for a replay, an interstitial,
// and rewarded videos for more.
class LevelcompleteNew : public eng::Behaviour {
 public:
  static LevelcompleteNew* Inst;
  static std::string subject;
  static std::string body;

  eng::Ref<eng::Text> LevelScore, TotalScore;
  eng::Ref<eng::GameObject> HomeBtn, NextBtn, ShareBtn;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ButtonActions(std::string ClickedBtn);
  void nextBtnAction();
  void HomeBtnAction();
  // Paid by the rewarded-video dispatcher after a finished x2coins video.
  void DoubleCoins();

  static void Describe(eng::ClassBuilder<LevelcompleteNew>& c);

 private:
  void ShowTotal();
};
