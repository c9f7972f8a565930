#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// The level-up panel of the classic level-complete screen; "ok" pays 1000 coins.
class LevelUpScript : public eng::Behaviour {
 public:
  static constexpr int kOkPay = 1000;

  eng::Ref<eng::GameObject> LevelUpObj, RightMark, OkBtn, BgImg;
  eng::Ref<eng::Text> LevelUpNum;

  void OnEnable() override;
  void ButtonActions(std::string Btn);
  void MakeBtnsTrue();
  void MakeThisFalse();

  static void Describe(eng::ClassBuilder<LevelUpScript>& c);
};
