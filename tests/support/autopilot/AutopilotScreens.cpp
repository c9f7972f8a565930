#include "support/autopilot/AutopilotScreens.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>


namespace {

constexpr double kSettle = 1.0;   // a screen's buttons slide in before they are tapped
// The level-complete screen offers its level-up card 2.7 s in; a player waits for the stars.
constexpr double kSettleAfterWin = 3.2;
constexpr double kTapGap = 1.2;   // longer than every scheduled scene change after a tap

// Per screen, the buttons in the order a player going on through the game tries them. A lost level
// is not retried unless asked (`RetryLost`): the run stays on the level-failed screen.
struct ScreenButtons {
  const char* scene;
  std::vector<const char*> buttons;
};
const ScreenButtons kScreens[] = {
    {"story", {"Skip"}},
    {"Menu", {"Play"}},
    {"MenuNew", {"Play"}},
    // A conversation's bubbles slide away with their buttons still active: the newest button is the
    // one on screen, so the list runs from the last bubble of each conversation back to its first.
    {"AllPopUpScene",
     {"BossContinueBtn3", "BigMAnContinueBtn4", "FourthAssistantContinueBtn1", "BigMAnContinueBtn3",
      "ThirdAssistantContinueBtn1", "BigMAnContinueBtn2", "SecondAssistantContinueBtn1", "BossContinueBtn2",
      "FirstAsstContinue2", "BigManContinue1", "FirstAsstContinue1", "BossContinueBtn1"}},
    {"CharSel", {"Select"}},
    {"LevelComplete", {"ok", "Next"}},
    {"Kidnap1", {"Continue"}},
    {"Kidnap2", {"Continue"}},
};

bool SameScene(const std::string& a, const char* b) {
  const std::string other = b;
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

void AutopilotScreens::Reset() {
  settledAt_ = -1.0;
  slotChosen_ = false;
}

std::string AutopilotScreens::FurthestSlot(const AutopilotView& view) {
  std::string best;
  for (const std::string& b : view.buttons)
    if (IsNumber(b) && (best.empty() || std::atoi(b.c_str()) > std::atoi(best.c_str()))) best = b;
  return best;
}

bool AutopilotScreens::Decide(const AutopilotView& view, double now, std::string& tap) {
  if (settledAt_ < 0.0) settledAt_ = now + (SameScene(view.scene, "LevelComplete") ? kSettleAfterWin : kSettle);
  if (now < settledAt_ || now < nextTapAt_) return false;
  if (SameScene(view.scene, "LevelSelectionNew") || SameScene(view.scene, "LevelSelection")) {
    // Pick the slot first; then the classic screen needs its "NextBtn".
    if (!slotChosen_) tap = FurthestSlot(view), slotChosen_ = !tap.empty();
    else if (view.ShowsButton("NextBtn")) tap = "NextBtn";
  } else if (SameScene(view.scene, "LevelFail")) {
    if (retryLost_ && view.ShowsButton("Retry")) tap = "Retry";
  } else {
    for (const ScreenButtons& s : kScreens) {
      if (!SameScene(view.scene, s.scene)) continue;
      for (const char* b : s.buttons)
        if (view.ShowsButton(b)) {
          tap = b;
          break;
        }
    }
  }
  if (tap.empty()) return false;
  nextTapAt_ = now + kTapGap;
  return true;
}
