/*
 * Drives the character selection screen around one shared value, CurrentCount, the 1-based number
 * of the character in view. ButtonActions changes it, CheckLock then sets the labels and buttons
 * from the stored ownership, and Update moves the camera towards that character's viewpoint. Coins
 * and ownership live in the preference store, so a purchase is written there first and the screen
 * is refreshed from it afterwards.
 */
#include "screens/CharSelection.h"

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "screens/ScreenObjects.h"
#include "services/Localization/LanguageHandler.h"

CharSelection* CharSelection::Instance = nullptr;

void CharSelection::Start() {
  Instance = this;
  ScreenObjects::SetActive(FShareToUnlock, false);
  prefs().SetInt("IsSelectedWeapon", 0);
  CheckLock();
  // With no stored choice, character 1 is written as the default, so the read below finds a valid
  // number.
  if (!prefs().HasKey("SelectedChar")) prefs().SetInt("SelectedChar", 1);
  CurrentCount = prefs().GetInt("SelectedChar");
}

void CharSelection::OnDestroy() {
  // The pointer is cleared only if it still refers to this object; a newer instance that has
  // already replaced it in Start stays registered.
  if (Instance == this) Instance = nullptr;
}

// Maps the 1-based number to a 0-based slot. A number outside 1..9 yields an empty Ref, which
// MoveCamera takes as a reason to stay where it is.
eng::Ref<eng::GameObject> CharSelection::ViewpointOf(int character) const {
  const std::array<const eng::Ref<eng::GameObject>*, kCharacters> points = {
      &Char1MovePos, &Char2MovePos, &Char3MovePos, &Char4MovePos, &Char5MovePos,
      &Char6MovePos, &Char7MovePos, &Char8MovePos, &Char9MovePos};
  return character >= 1 && character <= kCharacters ? *points[static_cast<size_t>(character - 1)]
                                                    : eng::Ref<eng::GameObject>();
}

// The table begins at character 3, hence the offset of 3: character 5 gives index 2,
// VideoBtnForChar5. Characters 1 and 2 have no such button and get an empty Ref.
eng::Ref<eng::GameObject> CharSelection::VideoButtonOf(int character) const {
  const std::array<const eng::Ref<eng::GameObject>*, 7> buttons = {&VideoBtnForChar3, &VideoBtnForChar4,
                                                                   &VideoBtnForChar5, &VideoBtnForChar6,
                                                                   &VideoBtnForChar7, &VideoBtnForChar8,
                                                                   &VideoBtnForChar9};
  return character >= 3 && character <= kCharacters ? *buttons[static_cast<size_t>(character - 3)]
                                                    : eng::Ref<eng::GameObject>();
}

void CharSelection::MakeVideoBTnsFalse() {
  for (int n = 3; n <= kCharacters; ++n) ScreenObjects::SetActive(VideoButtonOf(n), false);
}

// Refreshes the price label and buttons for CurrentCount, and does nothing when that is outside
// 1..9. It runs from Start, after Next or Prev, and by name after a purchase. Not every branch
// touches every button: BuyBtn for character 2, and the share button for the other characters, are
// left to Update.
void CharSelection::CheckLock() {
  const int n = CurrentCount;
  if (n < 1 || n > kCharacters) return;
  for (const auto& label : PlayerPricesTexts)
    if (label) label->gameObject().SetActive(false);
  // The label list may hold fewer than nine entries; a missing one gives an empty Ref, which the
  // check below skips.
  const auto label = n <= static_cast<int>(PlayerPricesTexts.size()) ? PlayerPricesTexts[static_cast<size_t>(n - 1)]
                                                                     : eng::Ref<eng::Text>();
  if (label) label->gameObject().SetActive(true);
  if (n == 1) {
    ScreenObjects::SetActive(BuyBtn, false);
    ScreenObjects::SetActive(SelectBtn, true);
    ScreenObjects::SetActive(CustomizeBtn, true);
  } else if (n == 2) {
    const bool owned = prefs().GetInt(BoughtKey(2)) == 1;
    if (owned) ScreenObjects::SetText(label, LanguageHandler::Translate("Available", "Available"));
    // A stored value other than 0 or 1 leaves the buttons as they were.
    if (owned || prefs().GetInt(BoughtKey(2)) == 0) {
      ScreenObjects::SetActive(FShareToUnlock, !owned);
      ScreenObjects::SetActive(SelectBtn, owned);
      ScreenObjects::SetActive(CustomizeBtn, owned);
    }
  } else {
    const int bought = prefs().GetInt(BoughtKey(n));
    if (bought != 0 && bought != 1) return;
    // All video buttons go off first, so the one of the character shown before does not stay on
    // screen.
    MakeVideoBTnsFalse();
    if (bought == 0) ScreenObjects::SetActive(VideoButtonOf(n), true);
    if (bought == 1) ScreenObjects::SetText(label, LanguageHandler::Translate("Available", "Available"));
    ScreenObjects::SetActive(BuyBtn, bought == 0);
    ScreenObjects::SetActive(SelectBtn, bought == 1);
    ScreenObjects::SetActive(CustomizeBtn, bought == 1);
  }
}

// Repeats the button state of character 2 on each frame it is in view, so a change of its stored
// ownership appears without a call to CheckLock. It also hides BuyBtn, since this character is not
// sold for coins.
void CharSelection::ShowShareUnlock() {
  const int bought = prefs().GetInt(BoughtKey(2));
  if (bought != 0 && bought != 1) return;
  ScreenObjects::SetActive(FShareToUnlock, bought == 0);
  ScreenObjects::SetActive(SelectBtn, bought == 1);
  ScreenObjects::SetActive(CustomizeBtn, bought == 1);
  ScreenObjects::SetActive(BuyBtn, false);
}

void CharSelection::Update() {
  if (CurrentCount == 1 || CurrentCount == 2) MakeVideoBTnsFalse();
  if (CurrentCount == 2) {
    ShowShareUnlock();
  } else {
    ScreenObjects::SetActive(FShareToUnlock, false);
  }
  if (input().BackKeyDown()) scenes().LoadScene("Menu");
  ScreenObjects::SetText(TotalCoins, std::to_string(prefs().GetInt("TotalScore")));
  MoveCamera();
}

// The position covers a fraction of the remaining distance each frame, so it slows down near the
// target: with speedToMove 2 and a 1/60 s frame, 1/30 of what is left. The rotation step depends
// on RotateSpeed and the frame time, not on the angle left.
void CharSelection::MoveCamera() {
  const auto point = ViewpointOf(CurrentCount);
  if (!point) return;
  const float dt = time().deltaTime();
  transform().setPosition(eng::Mathf::Lerp(transform().position(), point->transform().position(), dt * speedToMove));
  transform().setRotation(
      eng::Mathf::RotateTowards(transform().rotation(), point->transform().rotation(), dt * RotateSpeed));
}

void CharSelection::ButtonActions(std::string Button) {
  if (Button == "Next" || Button == "Prev") {
    SoundController::Cue(&SoundController::CharSelCam);
    const int step = Button == "Next" ? 1 : -1;
    // Wraps within 1..9. Next from 9 gives (8 + 1 + 9) % 9 + 1 = 1, and Prev from 1 gives (0 - 1 +
    // 9) % 9 + 1 = 9. Adding kCharacters keeps the left side of % from going negative, which would
    // give a negative remainder.
    CurrentCount = (CurrentCount - 1 + step + kCharacters) % kCharacters + 1;
    CheckLock();
  } else if (Button == "BackBtn") {
    SoundController::Cue(&SoundController::PlayClickSound);
    scenes().LoadScene("Menu");
  } else if (Button == "Select") {
    Pick("LevelSelectionNew");
  } else if (Button == "Customize") {
    Pick("CharSetUp");
  } else if (Button == "Buy") {
    Buy();
  }
}

// Stores the character before changing scene, because CharSetUpScript reads SelectedChar to know
// whom to dress.
void CharSelection::Pick(const char* scene) {
  SoundController::Cue(&SoundController::PlayClickSound);
  prefs().SetInt("SelectedChar", CurrentCount);
  scenes().LoadScene(scene);
}

void CharSelection::Buy() {
  SoundController::Cue(&SoundController::PlayClickSound);
  const int n = CurrentCount;
  // Only characters 3..9 that are still unowned can be bought. A second press before the buttons
  // refresh stops here, because the key is already 1, so coins are taken once.
  if (n < 3 || n > kCharacters || prefs().GetInt(BoughtKey(n)) != 0) return;
  const int price = kPrices[static_cast<size_t>(n - 3)];
  // A balance equal to the price is enough.
  if (prefs().GetInt("TotalScore") < price) return;
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") - price);
  prefs().SetInt(BoughtKey(n), 1);
  ScreenObjects::SetActive(StarsObj, true);
  // The buttons change after a delay, while StarsObj is showing. CheckLock reads CurrentCount when
  // it fires, so it refreshes whichever character is in view by then.
  Invoke("CheckLock", 1.5f);
}

void CharSelection::Describe(eng::ClassBuilder<CharSelection>& c) {
  using T = CharSelection;
  // CheckLock has to stay among the methods under this exact name, since Buy invokes it by string.
  c.Field("Char1MovePos", &T::Char1MovePos)
      .Field("Char2MovePos", &T::Char2MovePos)
      .Field("Char3MovePos", &T::Char3MovePos)
      .Field("Char4MovePos", &T::Char4MovePos)
      .Field("Char5MovePos", &T::Char5MovePos)
      .Field("Char6MovePos", &T::Char6MovePos)
      .Field("Char7MovePos", &T::Char7MovePos)
      .Field("Char8MovePos", &T::Char8MovePos)
      .Field("Char9MovePos", &T::Char9MovePos)
      .Field("speedToMove", &T::speedToMove)
      .Field("RotateSpeed", &T::RotateSpeed)
      .Field("CurrentCount", &T::CurrentCount)
      .Field("PrevBtn", &T::PrevBtn)
      .Field("NextBtn", &T::NextBtn)
      .Field("BuyBtn", &T::BuyBtn)
      .Field("SelectBtn", &T::SelectBtn)
      .Field("CustomizeBtn", &T::CustomizeBtn)
      .Field("FShareToUnlock", &T::FShareToUnlock)
      .Field("VideoBtnForChar3", &T::VideoBtnForChar3)
      .Field("VideoBtnForChar4", &T::VideoBtnForChar4)
      .Field("VideoBtnForChar5", &T::VideoBtnForChar5)
      .Field("VideoBtnForChar6", &T::VideoBtnForChar6)
      .Field("VideoBtnForChar7", &T::VideoBtnForChar7)
      .Field("VideoBtnForChar8", &T::VideoBtnForChar8)
      .Field("VideoBtnForChar9", &T::VideoBtnForChar9)
      .Field("PlayerPricesTexts", &T::PlayerPricesTexts)
      .Field("StarsObj", &T::StarsObj)
      .Field("TotalCoins", &T::TotalCoins)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("CheckLock", &T::CheckLock)
      .Method("MakeVideoBTnsFalse", &T::MakeVideoBTnsFalse)
      .Method("MoveCamera", &T::MoveCamera);
}
