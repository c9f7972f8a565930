/*
 * Runs the story conversations from one table whose rows tie a bubble's pop-up, message, label,
 * button and voice together. Start lets stored progress choose the pop-ups, copies the messages
 * out of their labels, then blanks the active labels and schedules typing. StartTyping launches
 * TypeText, a coroutine that appends one character at a time and reveals the continue button when
 * a shared counter reaches the row's threshold. ButtonActions resets that counter and either
 * leaves for a level or schedules a delayed step; HandOver replaces one bubble with the next.
 */
#include "levels/AllPopUps.h"

#include <array>

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tween.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"
#include "services/Localization/LanguageHandler.h"

namespace {

using T = AllPopUps;
using Cue = void (SoundController::*)();

// One bubble described through member pointers, so the same code serves all twelve.
struct Bubble {
  T::Object T::* popUp;
  std::string T::* message;
  T::Label T::* label;
  T::Object T::* button;
  // Number of typed characters at which the continue button appears: with 138 it comes up as the
  // 138th is added.
  int threshold;
  Cue voice;  // played when typing starts, nullptr for none
  // Method name given to Invoke, so it has to match a name registered in Describe.
  const char* step;
  const char* routine;
  const char* labelName;
};

// Row order matters: kSetUpOrder, kHandOvers and the bubble numbers given to StartTyping all refer
// to rows by index. Inserting a row in the middle shifts every index after it.
constexpr std::array<Bubble, T::kBubbles> kBubbleTable = {{
    {&T::BossPopUp1, &T::BoosMessage1, &T::BoxText1, &T::BossContinueBtn1, 138, &SoundController::BossPopUp1Sound,
     "CallBoss1TypeText", "Boss1TypeText", "BoxText1"},
    {&T::FirstAssistantPopup1, &T::FirstAsstMsg1, &T::FirstAsstText1, &T::FirstAsstContinue1, 78,
     &SoundController::FirstAsstMsg1Sound, "CallFirstAsst1TypeText", "FirstAsst1TypeText", "FirstAsstText1"},
    {&T::BigMAnPopUp1, &T::BigManMsg1, &T::BigManText1, &T::BigManContinue1, 125, nullptr, "CallBigManText1TypeText",
     "BigMan1TypeText", "BigManText1"},
    {&T::FirstAssistantPopup2, &T::FirstAsstMsg2, &T::FirstAsstText2, &T::FirstAsstContinue2, 58, nullptr,
     "CallFirstAsst2TypeText", "FirstAsst2TypeText", "FirstAsstText2"},
    {&T::BossPopUp2, &T::BoosMessage2, &T::BoxText2, &T::BossContinueBtn2, 135, nullptr, "CallBoss2TypeText",
     "Boss2TypeText", "BoxText2"},
    {&T::BossPopUp3, &T::BoosMessage3, &T::BoxText3, &T::BossContinueBtn3, 200, &SoundController::BossPopUp3Sound,
     "CallBoss3TypeText", "Boss3TypeText", "BoxText3"},
    {&T::SecondAssistantPopUp1, &T::SecondAssistantMessage1, &T::SecondAssistantText1,
     &T::SecondAssistantContinueBtn1, 92, &SoundController::SecondAsstMsg1Sound, "CallSecondAsst1TypeText",
     "SecondAsst1TypeText", "SecondAssistantText1"},
    {&T::BigMAnPopUp2, &T::BigMAnMessage2, &T::BigMAnText2, &T::BigMAnContinueBtn2, 112, nullptr,
     "CallBigMAn2TypeText", "BigMan2TypeText", "BigMAnText2"},
    {&T::ThirdAssistantPopUp1, &T::ThirdAssistantMessage1, &T::ThirdAssistantText1, &T::ThirdAssistantContinueBtn1,
     117, &SoundController::ThirdAsstMsg1Sound, "CallThirdAsst1TypeText", "ThirdAsst1TypeText",
     "ThirdAssistantText1"},
    {&T::BigMAnPopUp3, &T::BigMAnMessage3, &T::BigMAnText3, &T::BigMAnContinueBtn3, 61, nullptr,
     "CallBigMAn3TypeText", "BigMan3TypeText", "BigMAnText3"},
    {&T::FourthAssistantPopUp1, &T::FourthAssistantMessage1, &T::FourthAssistantText1,
     &T::FourthAssistantContinueBtn1, 119, &SoundController::FourthAsstMsg1Sound, "CallFourthAsst1TypeText",
     "FourthAsst1TypeText", "FourthAssistantText1"},
    {&T::BigMAnPopUp4, &T::BigMAnMessage4, &T::BigMAnText4, &T::BigMAnContinueBtn4, 174, nullptr,
     "CallBigMAn4TypeText", "BigMan4TypeText", "BigMAnText4"},
}};

// Set-up order of the bubbles that may be active at load, and whether the pop-up itself (bosses)
// or its label (assistants and big man) tells it.
struct SetUpEntry {
  int bubble;
  bool byPopUp;
};
// Rows 7, 9 and 11 are absent because HandOver schedules their typing when the bubble before them
// is left.
constexpr std::array<SetUpEntry, 9> kSetUpOrder = {
    {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}, {5, true}, {6, false}, {8, false}, {10, false}}};

// One change of speaker; both numbers are rows of kBubbleTable. The voice is cued at the hand-over
// itself, and the arriving rows have no voice of their own, so typing does not start a second one.
struct HandOverStep {
  int leaving;
  int next;
  Cue voice;
};
constexpr std::array<HandOverStep, 5> kHandOvers = {{
    {1, 2, &SoundController::BigMAnMsg1Sound},
    {2, 3, &SoundController::FirstAsstMsg2Sound},
    {6, 7, &SoundController::BigMAnMsg2Sound},
    {8, 9, &SoundController::BigMAnMsg3Sound},
    {10, 11, &SoundController::BigMAnMsg4Sound},
}};

// The next UTF-8 character of `text` from `pos` (a whole code point, so labels stay valid text).
std::string NextCharacter(const std::string& text, size_t& pos) {
  // The caller must pass a pos inside the text; TypeText's loop condition ensures that.
  size_t len = 1;
  const auto lead = static_cast<unsigned char>(text[pos]);
  // The lead byte tells the length. Each test is only a lower bound, so the largest goes first:
  // the euro sign, bytes E2 82 AC, fails 0xF0, passes 0xE0 and takes three bytes.
  if (lead >= 0xF0) {
    len = 4;
  } else if (lead >= 0xE0) {
    len = 3;
  } else if (lead >= 0xC0) {
    len = 2;
  }
  // substr stops at the end of the text, so a truncated last character comes back shorter;
  // advancing by its real size keeps pos from running past the end.
  std::string ch = text.substr(pos, len);
  pos += ch.size();
  return ch;
}

}  // namespace

// at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
// caught the same way.
int AllPopUps::ThresholdOf(int bubble) { return kBubbleTable.at(static_cast<size_t>(bubble)).threshold; }

const char* AllPopUps::LabelFieldOf(int bubble) { return kBubbleTable.at(static_cast<size_t>(bubble)).labelName; }

void AllPopUps::Start() {
  // Comes first because ScheduleActiveBubbles looks at what is active.
  ChooseConversation();
  TempCountForContinueBtn = 0;
  // Has to precede the scheduling, which empties the very labels these messages are read from.
  CaptureMessages();
  ScheduleActiveBubbles();
}

void AllPopUps::ChooseConversation() {
  const int intro = prefs().GetInt("IsIntroDone");
  if (intro == 0) ScreenObjects::SetActive(BossPopUp1, true);
  // The value moves on to 2 straight away, so the first assistant's pop-up is not opened again by
  // the next load. A value of 0 is left as it is here.
  if (intro == 1) {
    ScreenObjects::SetActive(FirstAssistantPopup1, true);
    prefs().SetInt("IsIntroDone", 2);
  }
  const int unlocked = prefs().GetInt("UnLockedLevels");
  const std::array<std::tuple<int, Object*, const char*>, 4> chapters = {{
      {6, &SecondAssistantPopUp1, "secondAsstdone"},
      {11, &ThirdAssistantPopUp1, "ThirdAsstdone"},
      {16, &FourthAssistantPopUp1, "FourthAsstdone"},
      {21, &BossPopUp3, "BossAsst"},
  }};
  for (const auto& [value, popUp, key] : chapters) {
    // An exact match, not a minimum: 6 opens the second assistant's pop-up, while 7 opens none of
    // the four.
    if (unlocked != value) continue;
    ScreenObjects::SetActive(*popUp, true);
    prefs().SetInt(key, 1);
  }
}

void AllPopUps::CaptureMessages() {
  // A bubble not shown yet still holds its scene text: take the line in the current language.
  for (const Bubble& b : kBubbleTable) {
    const Label& label = this->*b.label;
    // An unset label gives an empty message, for which TypeText ends at once without showing the
    // button.
    this->*b.message = label ? LanguageHandler::ShownText(label->gameObject(), label->text()) : std::string();
  }
}

void AllPopUps::ScheduleActiveBubbles() {
  for (const SetUpEntry& e : kSetUpOrder) {
    const Bubble& b = kBubbleTable[static_cast<size_t>(e.bubble)];
    const bool active = e.byPopUp ? ScreenObjects::IsActive(this->*b.popUp) : ScreenObjects::IsActive(this->*b.label);
    if (!active) continue;
    // Emptied now, not when typing starts, so the full line is not on show during the delay;
    // TypeText also appends and needs an empty label.
    ScreenObjects::SetText(this->*b.label, "");
    Invoke(b.step, kTypingDelay);
  }
}

void AllPopUps::StartTyping(int bubble) {
  // The index is not checked here, unlike in ThresholdOf, so callers must pass a valid row.
  const Bubble& b = kBubbleTable[static_cast<size_t>(bubble)];
  if (b.voice) SoundController::Cue(b.voice);
  StartCoroutine(TypeText(bubble), b.routine);
}

eng::Routine AllPopUps::TypeText(int bubble) {
  const Bubble& b = kBubbleTable[static_cast<size_t>(bubble)];
  // A copy, so that a change to the member during the waits cannot put pos out of step. The row
  // reference survives them because the table is static.
  const std::string message = this->*b.message;
  for (size_t pos = 0; pos < message.size();) {
    const std::string ch = NextCharacter(message, pos);
    // The label is fetched again for each character, since the reference may have become empty
    // during a wait; counting goes on without it.
    if (const Label& label = this->*b.label) label->setText(label->text() + ch);
    // One counter for the whole object, counting code points and not bytes. Start and
    // ButtonActions set it to zero, so each bubble's threshold is measured from the last click.
    ++TempCountForContinueBtn;
    if (TempCountForContinueBtn >= b.threshold) ScreenObjects::SetActive(this->*b.button, true);
    // Each character costs a frame plus kCharacterPause, so typing also slows down at a low frame
    // rate.
    co_await eng::NextFrame();
    co_await eng::Seconds(kCharacterPause);
  }
}

void AllPopUps::HandOver(int step) {
  const HandOverStep& h = kHandOvers[static_cast<size_t>(step)];
  const Bubble& leaving = kBubbleTable[static_cast<size_t>(h.leaving)];
  const Bubble& next = kBubbleTable[static_cast<size_t>(h.next)];
  // The old bubble slides away over 0.8 s and is not deactivated here, so the next one appears
  // while it is still moving.
  if (const Object& bubble = this->*leaving.popUp)
    eng::Tween::MoveTo(*bubble, eng::TweenArgs::FromHash({{"x", 15000}, {"time", 0.8}}));
  ScreenObjects::SetActive(this->*next.popUp, true);
  // Stopped before the new cue; in the opposite order the arriving bubble's voice could be cut off
  // instead.
  ScreenServices::StopVoice();
  SoundController::Cue(h.voice);
  // Checked after the pop-up is switched on, because a label inside it can only become active
  // then. An inactive label gets no typing.
  if (!ScreenObjects::IsActive(this->*next.label)) return;
  ScreenObjects::SetText(this->*next.label, "");
  Invoke(next.step, kTypingDelay);
}

void AllPopUps::GoTo(const std::string& level) { ScreenServices::GoViaLoading(*this, level); }

void AllPopUps::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn != "ThirdAssistantContinueBtn1") SoundController::Cue(&SoundController::PlayClickSound);
  // Reset for every click, whatever the name, so the next bubble counts from zero.
  TempCountForContinueBtn = 0;
  if (ClickedBtn == "BossContinueBtn1" && ScreenObjects::IsActive(BossPopUp1)) GoTo("IntroLevel");
  // Delayed steps are named by string, and the names must match those registered in Describe.
  if (ClickedBtn == "FirstAsstContinue1") Invoke("CallFirstAsstContinue1", 0.5f);
  if (ClickedBtn == "BigManContinue1") Invoke("CallBigManContinue1", 0.5f);
  if (ClickedBtn == "FirstAsstContinue2") GoTo("Level1");
  if (ClickedBtn == "BossContinueBtn3" && ScreenObjects::IsActive(BossPopUp3)) GoTo("Level17");
  if (ClickedBtn == "SecondAssistantContinueBtn1") Invoke("CallSecondAsstContinue1", 0.5f);
  if (ClickedBtn == "BigMAnContinueBtn2") GoTo("Level5");
  if (ClickedBtn == "ThirdAssistantContinueBtn1") Invoke("CallThirdAsstContinue1", 0.5f);
  if (ClickedBtn == "BigMAnContinueBtn3") GoTo("Level9");
  if (ClickedBtn == "FourthAssistantContinueBtn1") Invoke("CallFourthAsstContinue1", 0.5f);
  if (ClickedBtn == "BigMAnContinueBtn4") GoTo("Level13");
}

// Method names here are the ones Invoke is given in kBubbleTable and ButtonActions, so a rename
// has to be made in both places.
void AllPopUps::Describe(eng::ClassBuilder<AllPopUps>& c) {
  c.Field("BossPopUp1", &T::BossPopUp1)
      .Field("FirstAssistantPopup1", &T::FirstAssistantPopup1)
      .Field("FirstAssistantPopup2", &T::FirstAssistantPopup2)
      .Field("BigMAnPopUp1", &T::BigMAnPopUp1)
      .Field("BoosMessage1", &T::BoosMessage1)
      .Field("FirstAsstMsg1", &T::FirstAsstMsg1)
      .Field("BigManMsg1", &T::BigManMsg1)
      .Field("FirstAsstMsg2", &T::FirstAsstMsg2)
      .Field("BoxText1", &T::BoxText1)
      .Field("FirstAsstText1", &T::FirstAsstText1)
      .Field("BigManText1", &T::BigManText1)
      .Field("FirstAsstText2", &T::FirstAsstText2)
      .Field("TempCountForContinueBtn", &T::TempCountForContinueBtn)
      .Field("BossContinueBtn1", &T::BossContinueBtn1)
      .Field("FirstAsstContinue1", &T::FirstAsstContinue1)
      .Field("BigManContinue1", &T::BigManContinue1)
      .Field("FirstAsstContinue2", &T::FirstAsstContinue2)
      .Field("BossPopUp2", &T::BossPopUp2)
      .Field("BoosMessage2", &T::BoosMessage2)
      .Field("BoxText2", &T::BoxText2)
      .Field("BossContinueBtn2", &T::BossContinueBtn2)
      .Field("SecondAssistantPopUp1", &T::SecondAssistantPopUp1)
      .Field("SecondAssistantMessage1", &T::SecondAssistantMessage1)
      .Field("SecondAssistantText1", &T::SecondAssistantText1)
      .Field("SecondAssistantContinueBtn1", &T::SecondAssistantContinueBtn1)
      .Field("BigMAnPopUp2", &T::BigMAnPopUp2)
      .Field("BigMAnMessage2", &T::BigMAnMessage2)
      .Field("BigMAnText2", &T::BigMAnText2)
      .Field("BigMAnContinueBtn2", &T::BigMAnContinueBtn2)
      .Field("ThirdAssistantPopUp1", &T::ThirdAssistantPopUp1)
      .Field("ThirdAssistantMessage1", &T::ThirdAssistantMessage1)
      .Field("ThirdAssistantText1", &T::ThirdAssistantText1)
      .Field("ThirdAssistantContinueBtn1", &T::ThirdAssistantContinueBtn1)
      .Field("BigMAnPopUp3", &T::BigMAnPopUp3)
      .Field("BigMAnMessage3", &T::BigMAnMessage3)
      .Field("BigMAnText3", &T::BigMAnText3)
      .Field("BigMAnContinueBtn3", &T::BigMAnContinueBtn3)
      .Field("FourthAssistantPopUp1", &T::FourthAssistantPopUp1)
      .Field("FourthAssistantMessage1", &T::FourthAssistantMessage1)
      .Field("FourthAssistantText1", &T::FourthAssistantText1)
      .Field("FourthAssistantContinueBtn1", &T::FourthAssistantContinueBtn1)
      .Field("BigMAnPopUp4", &T::BigMAnPopUp4)
      .Field("BigMAnMessage4", &T::BigMAnMessage4)
      .Field("BigMAnText4", &T::BigMAnText4)
      .Field("BigMAnContinueBtn4", &T::BigMAnContinueBtn4)
      .Field("BossPopUp3", &T::BossPopUp3)
      .Field("BoosMessage3", &T::BoosMessage3)
      .Field("BoxText3", &T::BoxText3)
      .Field("BossContinueBtn3", &T::BossContinueBtn3)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("CallBoss1TypeText", &T::CallBoss1TypeText)
      .Method("CallBoss2TypeText", &T::CallBoss2TypeText)
      .Method("CallBoss3TypeText", &T::CallBoss3TypeText)
      .Method("CallFirstAsst1TypeText", &T::CallFirstAsst1TypeText)
      .Method("CallFirstAsst2TypeText", &T::CallFirstAsst2TypeText)
      .Method("CallBigManText1TypeText", &T::CallBigManText1TypeText)
      .Method("CallSecondAsst1TypeText", &T::CallSecondAsst1TypeText)
      .Method("CallBigMAn2TypeText", &T::CallBigMAn2TypeText)
      .Method("CallThirdAsst1TypeText", &T::CallThirdAsst1TypeText)
      .Method("CallBigMAn3TypeText", &T::CallBigMAn3TypeText)
      .Method("CallFourthAsst1TypeText", &T::CallFourthAsst1TypeText)
      .Method("CallBigMAn4TypeText", &T::CallBigMAn4TypeText)
      .Method("CallFirstAsstContinue1", &T::CallFirstAsstContinue1)
      .Method("CallBigManContinue1", &T::CallBigManContinue1)
      .Method("CallSecondAsstContinue1", &T::CallSecondAsstContinue1)
      .Method("CallThirdAsstContinue1", &T::CallThirdAsstContinue1)
      .Method("CallFourthAsstContinue1", &T::CallFourthAsstContinue1);
}
