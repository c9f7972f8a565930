/*
 * Lets the player browse five characters on a turntable, buy the locked ones and select one.
 * CountForCharsel is the shared state: the Next and Prev buttons only change this number, and
 * Update derives the rotation, the arrows, the label and the choice between select and purchase
 * from it each frame. Ownership and coins live in the preferences, so a purchase just writes there
 * and the next frame shows the result.
 */
#include "screens/NEwCharSel.h"

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "screens/CharSelection.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"
#include "services/Localization/LanguageHandler.h"

namespace {
// Entry 0 of both tables belongs to character 2, since character 1 has no price. Character 4 maps
// to entry 2: "80,000" on the label and 30000 coins taken.
constexpr std::array<const char*, 4> kLabels = {"25,000", "45,000", "80,000", "1,25,000"};
constexpr std::array<int, 4> kCoins = {10000, 20000, 30000, 40000};
}  // namespace

const char* NEwCharSel::LockedLabelOf(int character) {
  // The range check guards the table index. Raising kCharacters without adding entries to both
  // tables would let it read past their end.
  return character >= 2 && character <= kCharacters ? kLabels[static_cast<size_t>(character - 2)] : "";
}

int NEwCharSel::CoinsOf(int character) {
  // Zero means the character cannot be bought, and Purchase relies on that.
  return character >= 2 && character <= kCharacters ? kCoins[static_cast<size_t>(character - 2)] : 0;
}

void NEwCharSel::Start() {
  if (prefs().GetInt("MusicBool") == 1) ScreenServices::PlayMusicSource();
  // Must precede RotateChar, which reads the counter to set the arrows and the target angle.
  CountForCharsel = 1;
  RotateChar();
  if (!prefs().HasKey("TotalScore")) prefs().SetInt("TotalScore", 0);
  if (!prefs().HasKey("Player1Buyed")) prefs().SetInt("Player1Buyed", 1);
  // Defaults are written only where a key is absent, so earlier purchases survive reopening the
  // screen.
  for (int n = 2; n <= kCharacters; ++n)
    if (!prefs().HasKey(CharSelection::BoughtKey(n))) prefs().SetInt(CharSelection::BoughtKey(n), 0);
}

bool NEwCharSel::Owned(int character) const { return prefs().GetInt(CharSelection::BoughtKey(character)) == 1; }

// Called every frame, each call turning the table by a small step towards the current character.
// The ends of the range hide one arrow each, as browsing does not wrap around.
void NEwCharSel::RotateChar() {
  const int c = CountForCharsel;
  if (c == 1) {
    ScreenObjects::SetActive(NextBtn, true);
    ScreenObjects::SetActive(PrevBtn, false);
  } else if (c >= 2 && c <= 4) {
    ScreenObjects::SetActive(NextBtn, true);
    ScreenObjects::SetActive(PrevBtn, true);
  } else if (c == kCharacters) {
    ScreenObjects::SetActive(NextBtn, false);
    ScreenObjects::SetActive(PrevBtn, true);
  }
  // The arrows are already set at this point, so they work even without a turntable object.
  if (!RotaingObj) return;
  eng::Transform& table = RotaingObj->transform();
  // Five characters sit 72 degrees apart, so character 3 faces front at 144 degrees.
  const glm::quat target = eng::Euler::ToQuat({0.f, YawOf(c), 0.f});
  // Scaling by the frame time keeps the speed independent of frame rate; at 100 degrees per second
  // one 72 degree step takes about 0.72 seconds.
  table.setRotation(
      eng::Mathf::RotateTowards(table.rotation(), target, time().deltaTime() * kTurnDegreesPerSecond));
}

void NEwCharSel::Update() {
  ScreenObjects::SetText(TotalCoins, std::to_string(prefs().GetInt("TotalScore")));
  RotateChar();
  const int c = CountForCharsel;
  // Owned characters offer selection, others show their locked label with the purchase button;
  // exactly one of the two buttons is active for characters 1 to 5 once ownership is stored.
  if (Owned(c)) {
    ScreenObjects::SetActive(SelectBtn, true);
    ScreenObjects::SetActive(PurchaseBtn, false);
    ScreenObjects::SetText(PlayerAvaiText, LanguageHandler::Translate("Available", "Available"));
  } else if (c >= 2 && c <= kCharacters) {
    ScreenObjects::SetActive(SelectBtn, false);
    ScreenObjects::SetActive(PurchaseBtn, true);
    ScreenObjects::SetText(PlayerAvaiText, LockedLabelOf(c));
  }
}

void NEwCharSel::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn == "Next") {
    SoundController::Cue(&SoundController::CharAppear);
    // Stops at 5. This 4, like the one in RotateChar, is written out and has to change along with
    // kCharacters.
    if (CountForCharsel <= 4) ++CountForCharsel;
  } else if (ClickedBtn == "Prev") {
    SoundController::Cue(&SoundController::CharDisppear);
    if (CountForCharsel > 1) --CountForCharsel;
  } else if (ClickedBtn == "Free500") {
    ScreenServices::RewardedVideo(RewardType_Kestrel::videoRewardCoins);
    SoundController::Cue(&SoundController::CharAppear);
  } else if (ClickedBtn == "Back") {
    SoundController::Cue(&SoundController::PlayClickSound);
    Invoke("BackBtnAction", 0.5f);
  } else if (ClickedBtn == "Select") {
    // Stored before the delayed scene change, so the choice is in place when "LevelSelection"
    // loads.
    prefs().SetInt("SelectedChar", CountForCharsel);
    SoundController::Cue(&SoundController::PlayClickSound);
    Invoke("SelectBtnAction", 0.5f);
  } else if (ClickedBtn == "Purchase") {
    SoundController::Cue(&SoundController::PlayClickSound);
    Purchase();
  }
}

void NEwCharSel::Purchase() {
  const int c = CountForCharsel;
  const int coins = CoinsOf(c);
  // Refuses silently when there is no price, the character is already owned or the coins fall
  // short; a balance equal to the price is enough.
  if (coins == 0 || Owned(c) || prefs().GetInt("TotalScore") < coins) return;
  prefs().SetInt(CharSelection::BoughtKey(c), 1);
  // Character 3 with 25000 coins stored leaves 5000, and the ownership check above prevents a
  // second charge.
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") - coins);
}

void NEwCharSel::BackBtnAction() { scenes().LoadScene("MenuNew"); }

void NEwCharSel::SelectBtnAction() { scenes().LoadScene("LevelSelection"); }

// BackBtnAction and SelectBtnAction are started by name through Invoke, so a rename has to cover
// those strings and these entries together.
void NEwCharSel::Describe(eng::ClassBuilder<NEwCharSel>& c) {
  using T = NEwCharSel;
  c.Field("RotaingObj", &T::RotaingObj)
      .Field("CountForCharsel", &T::CountForCharsel)
      .Field("Player1Obj", &T::Player1Obj)
      .Field("Player2Obj", &T::Player2Obj)
      .Field("Player3Obj", &T::Player3Obj)
      .Field("Player4Obj", &T::Player4Obj)
      .Field("Player5Obj", &T::Player5Obj)
      .Field("TotalCoins", &T::TotalCoins)
      .Field("NextBtn", &T::NextBtn)
      .Field("PrevBtn", &T::PrevBtn)
      .Field("SelectBtn", &T::SelectBtn)
      .Field("Backbtn", &T::Backbtn)
      .Field("PurchaseBtn", &T::PurchaseBtn)
      .Field("PlayerAvaiText", &T::PlayerAvaiText)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("RotateChar", &T::RotateChar)
      .Method("BackBtnAction", &T::BackBtnAction)
      .Method("SelectBtnAction", &T::SelectBtnAction);
}
