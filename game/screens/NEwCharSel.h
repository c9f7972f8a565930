#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// Services character selection: five characters on a turntable; characters 2..5 are bought.
// The locked label shows a larger figure than the coins the purchase takes.
class NEwCharSel : public eng::Behaviour {
 public:
  static constexpr int kCharacters = 5;
  static constexpr float kTurnDegreesPerSecond = 100.f;

  eng::Ref<eng::GameObject> RotaingObj;
  int CountForCharsel = 1;
  eng::Ref<eng::GameObject> Player1Obj, Player2Obj, Player3Obj, Player4Obj, Player5Obj;
  eng::Ref<eng::Text> TotalCoins;
  eng::Ref<eng::GameObject> NextBtn, PrevBtn, SelectBtn, Backbtn, PurchaseBtn;
  eng::Ref<eng::Text> PlayerAvaiText;

  void Start() override;
  void Update() override;
  void ButtonActions(std::string ClickedBtn);
  void RotateChar();
  void BackBtnAction();
  void SelectBtnAction();

  static float YawOf(int character) { return 72.f * static_cast<float>(character - 1); }
  static const char* LockedLabelOf(int character);
  static int CoinsOf(int character);
  static void Describe(eng::ClassBuilder<NEwCharSel>& c);

 private:
  bool Owned(int character) const;
  void Purchase();
};
