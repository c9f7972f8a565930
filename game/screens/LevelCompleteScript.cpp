/*
 * Runs the level complete screen: it pays the reward, raises the unlocked level when the newest
 * one was cleared, and plays the star sequence. Start does the payment at once and spreads sounds,
 * stars and the level-up notice over the following moments with timers and a coroutine.
 * UnLockedLevels is the shared value: PayLevel updates it, and both ShowLevelUp and LoadNext
 * decide by the updated number. Rewards come from fixed bands whose breakdown is only for display.
 */
#include "screens/LevelCompleteScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tween.h"
#include "audio/SoundController.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"
#include "services/DeviceServices.h"
#include "state/LevelSlots.h"

namespace {

// One breakdown of a reward, kept as text because it is only shown and never added up in code.
struct Split {
  const char* enemies;
  const char* property;
  const char* swag;
};

// The amount paid, its text, and three ways to split it. Each row should add up to coins, as 2000
// + 3000 + 2000 = 7000 does; no code checks this, so amount, text and rows must be changed
// together.
struct Band {
  int coins;
  const char* cash;
  std::array<Split, 3> rows;
};

constexpr Band kLowBand{7000, "7000", {{{"2000", "3000", "2000"}, {"1500", "2500", "3000"}, {"4000", "1000", "2000"}}}};
constexpr Band kMidBand{14000, "14000", {{{"5000", "4000", "5000"}, {"4000", "4000", "6000"}, {"3000", "5000", "6000"}}}};
constexpr Band kHighBand{
    21000, "21000", {{{"10000", "5000", "6000"}, {"8000", "7000", "6000"}, {"7000", "7000", "7000"}}}};
// The three rows are equal, so a replay shows the same split whichever row is picked.
constexpr Band kReplay{1500, "1500", {{{"400", "600", "500"}, {"400", "600", "500"}, {"400", "600", "500"}}}};

// Expects the unlocked number after PayLevel has raised it. Clearing level 9 gives 10 and pays
// 7000, while clearing level 10 gives 11 and pays 14000.
const Band& BandOf(int unlocked) {
  if (unlocked <= 10) return kLowBand;
  if (unlocked <= 19) return kMidBand;
  return kHighBand;
}

// Keeps UnLockedLevels from passing the number of classic slots. It runs before the comparison in
// PayLevel and again after the increase.
void CapAt25(eng::PrefStore& prefs) {
  if (prefs.GetInt("UnLockedLevels") >= LevelSlots::kClassicSlots)
    prefs.SetInt("UnLockedLevels", LevelSlots::kClassicSlots);
}

}  // namespace

void LevelCompleteScript::Start() {
  // Must be drawn before PayLevel, which uses it to pick the row.
  RandomNum = random().Range(0, 3);
  prefs().SetInt("CanShowPause", 1);
  StartCoroutine(PlayAnim(), "PlayAnim");
  ShowBanner();
  // The sounds have their own timers, independent of the pauses in PlayAnim, so a change to one
  // timing does not move the other.
  Invoke("CallStar1", 0.2f);
  Invoke("CallStar2", 0.5f);
  Invoke("CallStar3", 0.8f);
  Invoke("CallFinalLC", 1.22f);
  CapAt25(prefs());
  PayLevel();
  SlideInButtons();
  // Read after PayLevel, so the total already includes this reward.
  ScreenObjects::SetText(TotalCash, std::to_string(prefs().GetInt("TotalScore")));
  Invoke("CheckAch", 1.f);
  Invoke("ShowAd", 1.4f);
  Invoke("ShowLevelUp", 1.6f);
}

// IsIntroDone is still 0 on the first win, which gets the well-done banner. Setting it to 1 here
// gives all later wins the normal one.
void LevelCompleteScript::ShowBanner() {
  const bool firstWin = prefs().GetInt("IsIntroDone") == 0;
  if (firstWin) prefs().SetInt("IsIntroDone", 1);
  ScreenObjects::SetActive(WellDoneObj, firstWin);
  ScreenObjects::SetActive(LevelCompleteObj, !firstWin);
}

void LevelCompleteScript::PayLevel() {
  const Band* band = &kReplay;
  // Only clearing the newest unlocked level advances progress and earns a band reward; any other
  // level pays the replay amount of 1500.
  if (prefs().GetInt("ClickedLevel") == prefs().GetInt("UnLockedLevels")) {
    prefs().SetInt("UnLockedLevels", prefs().GetInt("UnLockedLevels") + 1);
    CapAt25(prefs());
    band = &BandOf(prefs().GetInt("UnLockedLevels"));
  }
  // RandomNum is also a registered field, so the clamp keeps the index within the three rows
  // whatever it holds.
  const Split& row = band->rows[static_cast<size_t>(std::clamp(RandomNum, 0, 2))];
  ScreenObjects::SetText(EnemiesText, row.enemies);
  ScreenObjects::SetText(PropertyDamageText, row.property);
  ScreenObjects::SetText(SwagText, row.swag);
  ScreenObjects::SetText(LevelCash, band->cash);
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") + band->coins);
}

void LevelCompleteScript::SlideInButtons() {
  ScreenObjects::SetActive(NextBtn, true);
  // Starts each button from y -1000 and lets it travel to its place; an unset button is skipped.
  const auto slide = [](const eng::Ref<eng::GameObject>& button, float seconds) {
    if (button) eng::Tween::MoveFrom(*button, eng::TweenArgs::FromHash({{"y", -1000}, {"time", seconds}}));
  };
  slide(NextBtn, 1.5f);
  slide(HomeBtn, 1.8f);
  slide(MoreGamesBtn, 1.8f);
  slide(ShareBtn, 1.8f);
}

// Shows the stars with their particles one after another, about 0.2, 0.4 and 0.6 seconds after the
// start. Each co_await returns control to the engine, so the screen keeps running between stars.
eng::Routine LevelCompleteScript::PlayAnim() {
  co_await eng::Seconds(0.2f);
  const std::array<std::pair<eng::Ref<eng::GameObject>, eng::Ref<eng::GameObject>>, 3> stars = {
      {{Star1, particle1}, {Star2, particle2}, {Star3, particle3}}};
  for (size_t i = 0; i < stars.size(); ++i) {
    const auto& [star, effect] = stars[i];
    ScreenObjects::SetActive(star, true);
    if (star) eng::Tween::ScaleFrom(*star, eng::TweenArgs::FromHash({{"x", 3}, {"y", 3}, {"time", 0.3}}));
    ScreenObjects::SetActive(effect, true);
    // No pause follows the last star, so the routine ends with it.
    if (i + 1 < stars.size()) co_await eng::Seconds(0.2f);
  }
}

void LevelCompleteScript::Update() {
  // The back key goes on to the next scene just as "Next" does, but without the click sound.
  if (input().BackKeyDown()) LoadNext();
}

// Names are compared exactly; one that matches no branch still plays the click unless it is
// excluded in the first test.
void LevelCompleteScript::LevelCompleteButtonAction(std::string ButtonClick) {
  if (ButtonClick != "Share" && ButtonClick != "FeaturedGame") SoundController::Cue(&SoundController::PlayClickSound);
  if (ButtonClick == "Next") LoadNext();
  if (ButtonClick == "Home") scenes().LoadScene("Menu");
  if (ButtonClick == "MoreGames") DeviceServices::OpenStorePage(engine(), "StoreSearchPage");
  if (ButtonClick == "FeaturedGame") DeviceServices::OpenStorePage(engine(), "FeaturedGamePage");
}

// Two unlocked numbers lead to special scenes, the rest to character selection. Since PayLevel has
// already raised the number, clearing level 5 makes it 6 and opens "Kidnap1"; clearing level 15
// likewise opens "Kidnap2".
void LevelCompleteScript::LoadNext() {
  const int unlocked = prefs().GetInt("UnLockedLevels");
  if (unlocked == 6) {
    scenes().LoadScene("Kidnap1");
  } else if (unlocked == 16) {
    scenes().LoadScene("Kidnap2");
  } else {
    scenes().LoadScene("CharSel");
  }
}

void LevelCompleteScript::CallStar1() { SoundController::Cue(&SoundController::PlayStar1); }
void LevelCompleteScript::CallStar2() { SoundController::Cue(&SoundController::PlayStar2); }
void LevelCompleteScript::CallStar3() { SoundController::Cue(&SoundController::PlayStar3); }
void LevelCompleteScript::CallFinalLC() { SoundController::Cue(&SoundController::PlayFinalLc); }

bool LevelCompleteScript::IsLevelUpValue(int unlocked) {
  return std::find(kLevelUpValues.begin(), kLevelUpValues.end(), unlocked) != kLevelUpValues.end();
}

// Fires on a timer after PayLevel, so it tests the raised number, not the level that was played.
void LevelCompleteScript::ShowLevelUp() {
  if (IsLevelUpValue(prefs().GetInt("UnLockedLevels"))) ScreenObjects::SetActive(LevelUpObj, true);
}

void LevelCompleteScript::Describe(eng::ClassBuilder<LevelCompleteScript>& c) {
  using T = LevelCompleteScript;
  // The methods started by string in Start, such as "CallStar1" and "ShowAd", are listed here
  // under the same names; keep both sides in step when renaming.
  c.Field("TotalCash", &T::TotalCash)
      .Field("LevelCash", &T::LevelCash)
      .Field("EnemiesText", &T::EnemiesText)
      .Field("PropertyDamageText", &T::PropertyDamageText)
      .Field("SwagText", &T::SwagText)
      .Field("LevelComBg", &T::LevelComBg)
      .Field("Star1", &T::Star1)
      .Field("Star2", &T::Star2)
      .Field("Star3", &T::Star3)
      .Field("NextBtn", &T::NextBtn)
      .Field("HomeBtn", &T::HomeBtn)
      .Field("MoreGamesBtn", &T::MoreGamesBtn)
      .Field("ShareBtn", &T::ShareBtn)
      .Field("particle1", &T::particle1)
      .Field("particle2", &T::particle2)
      .Field("particle3", &T::particle3)
      .Field("WellDoneObj", &T::WellDoneObj)
      .Field("LevelCompleteObj", &T::LevelCompleteObj)
      .Field("LevelUpObj", &T::LevelUpObj)
      .Field("RandomNum", &T::RandomNum)
      .Method("LevelCompleteButtonAction", &T::LevelCompleteButtonAction)
      .Method("CallStar1", &T::CallStar1)
      .Method("CallStar2", &T::CallStar2)
      .Method("CallStar3", &T::CallStar3)
      .Method("CallFinalLC", &T::CallFinalLC)
      .Method("ShowLevelUp", &T::ShowLevelUp)
      .Method("CheckAch", &T::CheckAch)
      .Method("ShowAd", &T::ShowAd);
}
