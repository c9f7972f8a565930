/*
 * Drives a grid where picking a slot and starting it are separate steps. The choice is held twice,
 * in the ClickedLevel field and in the stored key of the same name: the sprites follow the field,
 * while the number and marker follow the store, so both must be written together. Update redraws
 * all of them each frame, and "NextBtn" resolves the chosen slot to a scene and goes through
 * "Loading".
 */
#include "screens/LevelSelectionNew.h"

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "screens/LevelProgress.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"
#include "state/LevelSlots.h"

void LevelSelectionNew::Start() {
  LevelProgress::CreateClassicKeys(prefs());
  const int unlocked = prefs().GetInt("UnLockedLevels");
  LevelProgress::ShowUnlocked(AllLevels, LockedLevels, unlocked);
  ScreenObjects::SetActive(ScreenObjects::At(PresentLevel, unlocked - 1), true);
  // Opening the screen selects the newest unlocked slot and replaces whatever choice was stored
  // before.
  ClickedLevel = unlocked;
  prefs().SetInt("ClickedLevel", ClickedLevel);
  ScreenObjects::SetText(presentLevelText, std::to_string(ClickedLevel));
}

void LevelSelectionNew::Update() {
  ShowSprites();
  ScreenObjects::SetText(presentLevelText, std::to_string(prefs().GetInt("ClickedLevel")));
  if (input().BackKeyDown()) scenes().LoadScene("CharSel");
  ShowMarker();
}

void LevelSelectionNew::ShowSprites() {
  const auto setSprite = [](const eng::Ref<eng::GameObject>& slot, const std::shared_ptr<eng::Sprite>& sprite) {
    if (eng::Image* image = slot ? slot->GetComponent<eng::Image>() : nullptr) image->sprite = sprite;
  };
  const int unlocked = prefs().GetInt("UnLockedLevels");
  // Order matters: the plain sprite goes on all unlocked slots first and the chosen one is painted
  // over it. With 5 unlocked and slot 3 chosen, entries 0 to 4 are set, then entry 2 again;
  // reversed, the highlight would be lost.
  for (int i = 0; i < unlocked; ++i) setSprite(ScreenObjects::At(AllLevels, i), UnlockedSprite);
  setSprite(ScreenObjects::At(AllLevels, ClickedLevel - 1), PresentLevelSprite);
}

void LevelSelectionNew::ShowMarker() {
  // Clearing every marker first means the previously chosen slot need not be remembered.
  ScreenObjects::SetActiveAll(PresentLevel, false);
  ScreenObjects::SetActive(ScreenObjects::At(PresentLevel, prefs().GetInt("ClickedLevel") - 1), true);
}

void LevelSelectionNew::ButtonActions(std::string ClickedButton) {
  if (ClickedButton == "BackBtn") {
    SoundController::Cue(&SoundController::PlayClickSound);
    scenes().LoadScene("CharSel");
    return;
  }
  if (ClickedButton == "NextBtn") {
    prefs().SetInt("ClickedLevel", ClickedLevel);
    const std::string target = LevelSlots::TargetOf(ClickedLevel, prefs());
    // With no target the screen stays open and no load is scheduled.
    if (target.empty()) return;
    ScreenServices::SetLevelToLoad(target);
    Invoke("CallNextPage", 0.6f);
    return;
  }
  // Slot buttons are named by their number. Any other name yields 0 and leaves the choice alone.
  const int slot = LevelProgress::SlotNumber(ClickedButton, LevelSlots::kClassicSlots);
  if (slot == 0) return;
  ClickedLevel = slot;
  prefs().SetInt("ClickedLevel", slot);
}

void LevelSelectionNew::CallNextPage() { scenes().LoadScene("Loading"); }

void LevelSelectionNew::Describe(eng::ClassBuilder<LevelSelectionNew>& c) {
  using T = LevelSelectionNew;
  c.Field("AllLevels", &T::AllLevels)
      .Field("LockedLevels", &T::LockedLevels)
      .Field("PresentLevel", &T::PresentLevel)
      .Field("ClickedLevel", &T::ClickedLevel)
      .Field("presentLevelText", &T::presentLevelText)
      .Field("PresentLevelSprite", &T::PresentLevelSprite)
      .Field("UnlockedSprite", &T::UnlockedSprite)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("CallNextPage", &T::CallNextPage);
}
