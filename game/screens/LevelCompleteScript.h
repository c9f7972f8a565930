#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// Classic level-complete screen: unlocks the next slot, pays the level's coins split into three
// parts, reveals three stars and may open the level-up panel.
class LevelCompleteScript : public eng::Behaviour {
 public:
  static constexpr std::array<int, 7> kLevelUpValues = {3, 6, 10, 13, 17, 20, 24};

  eng::Ref<eng::Text> TotalCash, LevelCash, EnemiesText, PropertyDamageText, SwagText;
  eng::Ref<eng::GameObject> LevelComBg, Star1, Star2, Star3, NextBtn, HomeBtn, MoreGamesBtn, ShareBtn;
  eng::Ref<eng::GameObject> particle1, particle2, particle3, WellDoneObj, LevelCompleteObj, LevelUpObj;
  int RandomNum = 0;

  void Start() override;
  void Update() override;

  void LevelCompleteButtonAction(std::string ButtonClick);
  void CallStar1();
  void CallStar2();
  void CallStar3();
  void CallFinalLC();
  void ShowLevelUp();
  void CheckAch() {}
  void ShowAd() {}
  eng::Routine PlayAnim();

  static bool IsLevelUpValue(int unlocked);
  static void Describe(eng::ClassBuilder<LevelCompleteScript>& c);

 private:
  void ShowBanner();
  void PayLevel();
  void SlideInButtons();
  void LoadNext();
};
