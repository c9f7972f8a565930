#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The story scene: eight pictures, each held a fixed count of seconds and joined to the next by a
// fade through black; after the last one the continue button shows. Both ways out go to the menu.
class StoryManager : public eng::Behaviour {
 public:
  using Object = eng::Ref<eng::GameObject>;
  static constexpr int kPages = 8;
  // A page hands over once its count exceeds this.
  static constexpr std::array<int, kPages> kHoldCounts = {7, 12, 12, 12, 7, 12, 7, 7};

  Object BlackImage;
  Object Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8;
  Object BorderImage, ContinueBtn;
  int TempCount1 = 0, TempCount2 = 0, TempCount3 = 0, TempCount4 = 0, TempCount5 = 0, TempCount6 = 0, TempCount7 = 0,
      TempCount8 = 0;
  bool TempBool1 = true, TempBool2 = true, TempBool3 = true, TempBool4 = true, TempBool5 = true, TempBool6 = true,
       TempBool7 = true, TempBool8 = true;
  Object TextForImage2, TextForImage3, TextForImage4, TextForImage5, TextForImage6, TextForImage7, TextForImage8;

  void Start() override;
  void Update() override;
  void ButtonActions(std::string ClickedButton);
  void NextPage();

  void Image1Function();
  void Image2Function();
  void Image3Function();
  void Image4Function();
  void Image5Function();
  void Image6Function();
  void Image7Function();
  void Image8Function();
  void MakeFadeIn();
  void MakeFadeOut();

  static void Describe(eng::ClassBuilder<StoryManager>& c);

 private:
  int& CountOf(int page);
  bool& FlagOf(int page);
  void SetFade(int value);
  void HandOver(int page);
  void Show(std::initializer_list<const Object*> on, std::initializer_list<const Object*> off);
};
