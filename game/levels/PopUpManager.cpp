/*
 * Puts tutorial panels over the HUD and takes them down again on "Back". Opening goes through
 * `ShowOverlay`, which clears the controls first; closing works from whichever panel is showing,
 * so no separate record of the open one is kept. Closing the map panel also moves the stored
 * lesson on.
 */
#include "levels/PopUpManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"

void PopUpManager::ShowOverlay(std::initializer_list<const Object*> shown) {
  if (TouchObj) TouchObj->SendMessage("MakeCentre");
  SetControls(false, &MapObj);
  // Comes after `SetControls`, so the listed objects have the last word on what is visible.
  for (const Object* o : shown) Show(*o, true);
}

void PopUpManager::ShowMap() { ShowOverlay({&BlackImg, &Level1PopUp4, &Level1Arrow3, &MapObj1, &DestObj}); }

void PopUpManager::ShowingThrowIcon() { ShowOverlay({&BlackImg, &Level1PopUp3, &Level1Arrow2, &ThrowImg}); }

void PopUpManager::ButtonActions(std::string ClickedButton) {
  if (ClickedButton != "Back" || scenes().GetActiveScene().name != "Level1") return;
  // The two panels are checked one after the other, not as alternatives, so a single press closes
  // both if both are up.
  if (IsShown(Level1PopUp1)) {
    Show(Level1PopUp1, false);
    SetControls(true, &MapObj);
    // Has to follow `SetControls`, which is given the map too; the map stays off after the first
    // notice.
    Show(MapObj, false);
    Show(BlackImg, false);
  }
  if (IsShown(Level1PopUp4)) {
    Show(Level1PopUp4, false);
    Show(Level1Arrow3, false);
    SetControls(true, &MapObj);
    Show(BlackImg, false);
    // At 7 the key is past the values 2 and 4 that `LessonSteps` waits for, so later lifts and
    // throws no longer move it.
    prefs().SetInt("ShowingLiftIcon", 7);
  }
}

void PopUpManager::Describe(eng::ClassBuilder<PopUpManager>& c) {
  using T = PopUpManager;
  HudControls::DescribeControls(c);
  c.Field("MapObj", &T::MapObj)
      .Field("Level1PopUp1", &T::Level1PopUp1)
      .Field("Level1PopUp2", &T::Level1PopUp2)
      .Field("Level1PopUp3", &T::Level1PopUp3)
      .Field("Level1PopUp4", &T::Level1PopUp4)
      .Field("Level1Arrow1", &T::Level1Arrow1)
      .Field("Level1Arrow2", &T::Level1Arrow2)
      .Field("Level1Arrow3", &T::Level1Arrow3)
      .Field("MapObj1", &T::MapObj1)
      .Field("DestObj", &T::DestObj)
      .Field("TouchObj", &T::TouchObj)
      .Method("ShowMap", &T::ShowMap)
      .Method("ShowingThrowIcon", &T::ShowingThrowIcon)
      .Method("ButtonActions", &T::ButtonActions);
}
