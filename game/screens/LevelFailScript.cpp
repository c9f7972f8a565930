/*
 * Shows the balance after a failed level, slides the buttons in and sends the player back to the
 * same slot, to the menu or to a store page. The balance is read once at the start and not
 * refreshed. A retry takes its slot from the stored "ClickedLevel", so that key has to be set
 * before this screen opens.
 */
#include "screens/LevelFailScript.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tween.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"
#include "services/DeviceServices.h"
#include "state/LevelSlots.h"

void LevelFailScript::Start() {
  prefs().SetInt("CanShowPause", 1);
  const auto slide = [](const eng::Ref<eng::GameObject>& button, float seconds) {
    // The tween starts at y -1000 and ends where the scene placed the button; a button left
    // unassigned is skipped.
    if (button) eng::Tween::MoveFrom(*button, eng::TweenArgs::FromHash({{"y", -1000}, {"time", seconds}}));
  };
  slide(NextBtn, 1.5f);
  slide(HomeBtn, 1.8f);
  slide(MoreGamesBtn, 1.8f);
  ScreenObjects::SetText(TotalCash, std::to_string(prefs().GetInt("TotalScore")));
  Invoke("ShowAd", 1.35f);
}

void LevelFailScript::Update() {
  if (input().BackKeyDown()) scenes().LoadScene("Menu");
}

void LevelFailScript::LevelFailButtonAction(std::string ButtonClick) {
  if (ButtonClick == "Retry") Retry();
  if (ButtonClick == "Home") scenes().LoadScene("Menu");
  if (ButtonClick == "MoreGames") DeviceServices::OpenStorePage(engine(), "StoreSearchPage");
  if (ButtonClick == "FeaturedGame") DeviceServices::OpenStorePage(engine(), "FeaturedGamePage");
}

void LevelFailScript::Retry() {
  const int slot = prefs().GetInt("ClickedLevel");
  // A slot without a scene ends the retry here, with the screen unchanged and no load target set.
  if (LevelSlots::SceneOf(slot).empty()) return;
  // Slot 1's pop-up scene is loaded directly; every other target goes through the loading screen.
  if (slot == 1 && LevelSlots::ShowsPopUps(slot, prefs())) {
    scenes().LoadScene("AllPopUpScene");
    return;
  }
  // The target is recorded before the delayed call, because CallNextPage itself only opens
  // "Loading" and passes no slot.
  ScreenServices::SetLevelToLoad(LevelSlots::TargetOf(slot, prefs()));
  Invoke("CallNextPage", 0.6f);
}

void LevelFailScript::CallNextPage() { scenes().LoadScene("Loading"); }

void LevelFailScript::Describe(eng::ClassBuilder<LevelFailScript>& c) {
  using T = LevelFailScript;
  c.Field("TotalCash", &T::TotalCash)
      .Field("LevelCash", &T::LevelCash)
      .Field("NextBtn", &T::NextBtn)
      .Field("HomeBtn", &T::HomeBtn)
      .Field("MoreGamesBtn", &T::MoreGamesBtn)
      .Method("LevelFailButtonAction", &T::LevelFailButtonAction)
      .Method("CallNextPage", &T::CallNextPage)
      .Method("ShowAd", &T::ShowAd);
}
