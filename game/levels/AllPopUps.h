#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// The dialogue scene between story chapters: picks the conversation from the progress keys, types
// each bubble's message out one character at a time and shows its continue button once enough
// characters are shown.
class AllPopUps : public eng::Behaviour {
 public:
  using Object = eng::Ref<eng::GameObject>;
  using Label = eng::Ref<eng::Text>;
  static constexpr int kBubbles = 12;
  static constexpr float kTypingDelay = 1.1f;
  static constexpr float kCharacterPause = 0.01f;

  Object BossPopUp1, FirstAssistantPopup1, FirstAssistantPopup2, BigMAnPopUp1;
  std::string BoosMessage1, FirstAsstMsg1, BigManMsg1, FirstAsstMsg2;
  Label BoxText1, FirstAsstText1, BigManText1, FirstAsstText2;
  int TempCountForContinueBtn = 0;
  Object BossContinueBtn1, FirstAsstContinue1, BigManContinue1, FirstAsstContinue2;
  Object BossPopUp2;
  std::string BoosMessage2;
  Label BoxText2;
  Object BossContinueBtn2;
  Object SecondAssistantPopUp1;
  std::string SecondAssistantMessage1;
  Label SecondAssistantText1;
  Object SecondAssistantContinueBtn1;
  Object BigMAnPopUp2;
  std::string BigMAnMessage2;
  Label BigMAnText2;
  Object BigMAnContinueBtn2;
  Object ThirdAssistantPopUp1;
  std::string ThirdAssistantMessage1;
  Label ThirdAssistantText1;
  Object ThirdAssistantContinueBtn1;
  Object BigMAnPopUp3;
  std::string BigMAnMessage3;
  Label BigMAnText3;
  Object BigMAnContinueBtn3;
  Object FourthAssistantPopUp1;
  std::string FourthAssistantMessage1;
  Label FourthAssistantText1;
  Object FourthAssistantContinueBtn1;
  Object BigMAnPopUp4;
  std::string BigMAnMessage4;
  Label BigMAnText4;
  Object BigMAnContinueBtn4;
  Object BossPopUp3;
  std::string BoosMessage3;
  Label BoxText3;
  Object BossContinueBtn3;

  void Start() override;
  void ButtonActions(std::string ClickedBtn);

  void CallBoss1TypeText() { StartTyping(0); }
  void CallFirstAsst1TypeText() { StartTyping(1); }
  void CallBigManText1TypeText() { StartTyping(2); }
  void CallFirstAsst2TypeText() { StartTyping(3); }
  void CallBoss2TypeText() { StartTyping(4); }
  void CallBoss3TypeText() { StartTyping(5); }
  void CallSecondAsst1TypeText() { StartTyping(6); }
  void CallBigMAn2TypeText() { StartTyping(7); }
  void CallThirdAsst1TypeText() { StartTyping(8); }
  void CallBigMAn3TypeText() { StartTyping(9); }
  void CallFourthAsst1TypeText() { StartTyping(10); }
  void CallBigMAn4TypeText() { StartTyping(11); }

  void CallFirstAsstContinue1() { HandOver(0); }
  void CallBigManContinue1() { HandOver(1); }
  void CallSecondAsstContinue1() { HandOver(2); }
  void CallThirdAsstContinue1() { HandOver(3); }
  void CallFourthAsstContinue1() { HandOver(4); }

  // The continue threshold of bubble i (table order: boss 1, first assistant 1, big man 1, first
  // assistant 2, boss 2, boss 3, second, big man 2, third, big man 3, fourth, big man 4).
  static int ThresholdOf(int bubble);
  // The text label field name of bubble i, as in the scene files.
  static const char* LabelFieldOf(int bubble);

  static void Describe(eng::ClassBuilder<AllPopUps>& c);

 private:
  void ChooseConversation();
  void CaptureMessages();
  void ScheduleActiveBubbles();
  void StartTyping(int bubble);
  eng::Routine TypeText(int bubble);
  void HandOver(int step);
  void GoTo(const std::string& level);
};
