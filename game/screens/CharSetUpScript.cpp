/*
 * Runs the item shop for the character stored in SelectedChar. A tap is cast into the scene,
 * matched to an item by the button's name, and then leads to equipping an owned item or buying a
 * new one. Ownership, equipped numbers and coins are kept in the preference store, and Start
 * rebuilds the character's look from them. The four item kinds share one code path, with tables
 * indexed by Kind supplying their names, lists and panels. Item and character numbers start at 1,
 * list positions at 0.
 */
#include "screens/CharSetUpScript.h"

#include <array>

#include "audio/SoundController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Physics2D.h"
#include "screens/ScreenObjects.h"

namespace {

using Kind = CharSetUpScript::Kind;
using List = CharSetUpScript::List;

// The strings that differ between kinds: the tab name that ButtonActions receives, the prefix of
// item button names, and the parts used in the ownership and equipped keys.
struct KindNames {
  const char* tab;
  const char* button;
  const char* owned;
  const char* equipped;
};

// Rows are in Kind order, because the enum value is the index. The strings are matched or stored
// exactly as spelled, "Weapns" included, so correcting one here alone would break its tab or lose
// saved items.
constexpr std::array<KindNames, 4> kNames = {{
    {"Weapns", "Weapons", "Weapon", "SelectedWeaponNo"},
    {"Hats", "Hats", "Hats", "SelectedHatNo"},
    {"SunGlasses", "SunGlasses", "SunGlass", "SelectedGlassesNo"},
    {"Masks", "Masks", "Mask", "SelectedMaskNo"},
}};

constexpr std::array<Kind, 4> kTapOrder = {Kind::kHat, Kind::kWeapon, Kind::kSunGlasses, Kind::kMask};
constexpr std::array<Kind, 4> kKinds = {Kind::kWeapon, Kind::kHat, Kind::kSunGlasses, Kind::kMask};

using ListMember = List CharSetUpScript::*;
// Pointers to the list members, with character - 1 as the row and Kind as the column. The
// initialisers must therefore keep the order weapons, hats, sun-glasses, masks.
constexpr ListMember kModelLists[CharSetUpScript::kCharacters][4] = {
    {&CharSetUpScript::Player1Weapons, &CharSetUpScript::Player1hats, &CharSetUpScript::Player1SunGlasses,
     &CharSetUpScript::Player1Masks},
    {&CharSetUpScript::Player2Weapons, &CharSetUpScript::Player2hats, &CharSetUpScript::Player2SunGlasses,
     &CharSetUpScript::Player2Masks},
    {&CharSetUpScript::Player3Weapons, &CharSetUpScript::Player3hats, &CharSetUpScript::Player3SunGlasses,
     &CharSetUpScript::Player3Masks},
    {&CharSetUpScript::Player4Weapons, &CharSetUpScript::Player4hats, &CharSetUpScript::Player4SunGlasses,
     &CharSetUpScript::Player4Masks},
    {&CharSetUpScript::Player5Weapons, &CharSetUpScript::Player5hats, &CharSetUpScript::Player5SunGlasses,
     &CharSetUpScript::Player5Masks},
    {&CharSetUpScript::Player6Weapons, &CharSetUpScript::Player6hats, &CharSetUpScript::Player6SunGlasses,
     &CharSetUpScript::Player6Masks},
    {&CharSetUpScript::Player7Weapons, &CharSetUpScript::Player7hats, &CharSetUpScript::Player7SunGlasses,
     &CharSetUpScript::Player7Masks},
    {&CharSetUpScript::Player8Weapons, &CharSetUpScript::Player8hats, &CharSetUpScript::Player8SunGlasses,
     &CharSetUpScript::Player8Masks},
    {&CharSetUpScript::Player9Weapons, &CharSetUpScript::Player9hats, &CharSetUpScript::Player9SunGlasses,
     &CharSetUpScript::Player9Masks},
};

// ModelsOf returns a reference, so its empty result needs an object that outlives the call.
const List kNoList;

std::string Player(int character) { return "Player" + std::to_string(character); }

}  // namespace

// Character 2, sun-glasses, item 3 gives "Player2SunGlass3".
std::string CharSetUpScript::OwnedKey(Kind kind, int character, int item) {
  return Player(character) + kNames[kind].owned + std::to_string(item);
}

std::string CharSetUpScript::EquippedKey(Kind kind, int character) {
  return Player(character) + kNames[kind].equipped;
}

std::string CharSetUpScript::WeaponFlagKey(int character) { return "Is" + Player(character) + "SelectedWeapon"; }

std::string CharSetUpScript::ItemButtonName(Kind kind, int item) { return kNames[kind].button + std::to_string(item); }

// A character outside 1..9 gets the empty list, so callers that loop over or index the models find
// nothing to show.
const List& CharSetUpScript::ModelsOf(int character, Kind kind) const {
  if (character < 1 || character > kCharacters) return kNoList;
  return this->*kModelLists[character - 1][kind];
}

// The array follows Kind order, as do those in PricesOf and PanelOf; a new kind needs a place in
// all three.
const List& CharSetUpScript::ButtonsOf(Kind kind) const {
  const std::array<const List*, 4> lists = {&Weapons, &Hats, &SunGlasses, &Masks};
  return *lists[kind];
}

const List& CharSetUpScript::PricesOf(Kind kind) const {
  const std::array<const List*, 4> lists = {&WeaponsPrices, &HatsPrices, &SunGlassesPrices, &MasksPrices};
  return *lists[kind];
}

eng::Ref<eng::GameObject> CharSetUpScript::PanelOf(Kind kind) const {
  const std::array<const eng::Ref<eng::GameObject>*, 4> panels = {&WeaponsObj, &HatsObj, &SunGlassesObj, &MasksObj};
  return *panels[kind];
}

int CharSetUpScript::SelectedChar() const { return prefs().GetInt("SelectedChar"); }

// Tells the character's animator about the weapon: 1 when one is worn, 2 after everything is taken
// off. A missing model or animator is skipped.
void CharSetUpScript::SetWeaponValue(int character, int value) {
  const auto model = ScreenObjects::At(Players, character - 1);
  if (eng::Animator* animator = model ? model->GetComponentInChildren<eng::Animator>(true) : nullptr)
    animator->SetInteger("WeaponValue", value);
}

// The keys are created before Dress and CheckPricesLocks read the store.
void CharSetUpScript::Start() {
  DoubleClickBool = false;
  CreateKeys();
  ScreenObjects::SetActive(ScreenObjects::At(Players, SelectedChar() - 1), true);
  Dress();
  CheckPricesLocks();
}

// Writes 0 only where a key is absent, so repeated visits keep earlier purchases and equipment.
void CharSetUpScript::CreateKeys() {
  const auto create = [this](const std::string& key) {
    if (!prefs().HasKey(key)) prefs().SetInt(key, 0);
  };
  create("CustomizeAchievement");
  for (int n = 1; n <= kCharacters; ++n) create(WeaponFlagKey(n));
  for (const char* key : {"SelectedWeaponNo", "SelectedHatNo", "SelectedGlassesNo", "SelectedMaskNo"}) create(key);
  for (int n = 1; n <= kCharacters; ++n)
    for (Kind kind : kKinds) create(EquippedKey(kind, n));
}

void CharSetUpScript::Dress() {
  const int n = SelectedChar();
  for (Kind kind : kKinds) {
    const int k = prefs().GetInt(EquippedKey(kind, n));
    // An equipped number of 0 means nothing is worn. Any other number must also be marked as owned
    // before its model is shown.
    if (k <= 0 || prefs().GetInt(OwnedKey(kind, n, k)) != 1) continue;
    // Stored item 3 is list entry 2.
    ScreenObjects::SetActive(ScreenObjects::At(ModelsOf(n, kind), k - 1), true);
    if (kind == kWeapon) SetWeaponValue(n, 1);
  }
}

// It only hides tags and never shows one again, which is enough while the same character stays
// selected and nothing is un-bought. It has to run after each change of coins or ownership.
void CharSetUpScript::CheckPricesLocks() {
  ScreenObjects::SetText(TotalCoins, std::to_string(prefs().GetInt("TotalScore")));
  const int n = SelectedChar();
  for (Kind kind : kKinds) {
    const List& tags = PricesOf(kind);
    for (int k = 1; k <= static_cast<int>(tags.size()); ++k)
      if (prefs().GetInt(OwnedKey(kind, n, k)) == 1) ScreenObjects::SetActive(tags[static_cast<size_t>(k - 1)], false);
  }
}

void CharSetUpScript::Update() {
  if (input().BackKeyDown()) scenes().LoadScene("CharSel");
  if (input().GetMouseButtonUp(0)) HandleTap();
}

// Finds the item by comparing the tapped object's name with generated ones; the button lists only
// tell how many numbers to try. With 12 entries in Hats, the names "Hats1" to "Hats12" are tested.
// Renaming a button in the scene therefore disconnects it from its item.
void CharSetUpScript::HandleTap() {
  eng::Camera* camera = eng::Camera::main(world());
  if (!camera) return;
  // The camera ray against the buttons' own planes: what the 2D cast amounts to for flat buttons.
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast(world(), camera->ScreenPointToRay(input().mousePosition()));
  if (!hit) return;
  eng::GameObject& tapped = hit.collider->gameObject();
  if (!tapped.activeInHierarchy()) return;
  for (Kind kind : kTapOrder)
    for (int k = 1; k <= static_cast<int>(ButtonsOf(kind).size()); ++k)
      if (tapped.name() == ItemButtonName(kind, k)) TapItem(kind, k, tapped);
}

// An owned item is equipped free of charge. Otherwise it costs kItemPrice, and a balance of
// exactly 2500 is enough.
void CharSetUpScript::TapItem(Kind kind, int item, eng::GameObject& button) {
  SoundController::Cue(&SoundController::PlayClickSound);
  eng::Tween::PunchScale(button, eng::TweenArgs::FromHash({{"x", 0.1}, {"y", 0.1}, {"time", 0.5}}));
  const int n = SelectedChar();
  ScreenObjects::SetActiveAll(ModelsOf(n, kind), false);
  if (prefs().GetInt(OwnedKey(kind, n, item)) == 1) return Equip(kind, n, item);
  if (prefs().GetInt("TotalScore") < kItemPrice) return;
  // The flag makes CheckAch run for the first purchase only, whichever character it is for.
  if (prefs().GetInt("CustomizeAchievement") == 0) {
    prefs().SetInt("CustomizeAchievement", 1);
    Invoke("CheckAch", 1.f);
  }
  prefs().SetInt(OwnedKey(kind, n, item), 1);
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") - kItemPrice);
  Equip(kind, n, item);
  // Comes last because it reads the new balance and ownership to update the coin text and hide the
  // price tag.
  CheckPricesLocks();
}

// Shows the model and records its number, replacing the earlier one of that kind. It hides nothing
// itself, so the caller must already have switched off the kind's other models. A weapon also sets
// the flag key and the animator value.
void CharSetUpScript::Equip(Kind kind, int character, int item) {
  if (kind == kWeapon) {
    prefs().SetInt(WeaponFlagKey(character), 1);
    SetWeaponValue(character, 1);
  }
  ScreenObjects::SetActive(ScreenObjects::At(ModelsOf(character, kind), item - 1), true);
  prefs().SetInt(EquippedKey(kind, character), item);
}

void CharSetUpScript::ShowTab(Kind kind) {
  SoundController::Cue(&SoundController::PlayClickSound);
  for (Kind other : kKinds) {
    // The chosen panel is left out here and handled after the loop, so pressing the tab that is
    // already open does not switch it off.
    if (other == kind) continue;
    if (const auto panel = PanelOf(other)) {
      eng::Tween::MoveTo(*panel, eng::TweenArgs::FromHash({{"x", 0}, {"y", -0.25}, {"z", 0.45}, {"time", 0.3}}));
      panel->SetActive(false);
    }
  }
  if (const auto panel = PanelOf(kind)) {
    panel->SetActive(true);
    eng::Tween::MoveTo(*panel, eng::TweenArgs::FromHash({{"x", 0}, {"y", -0.25}, {"z", 0}, {"time", 0.3}}));
  }
}

// Hides every model of the four kinds and resets the equipped numbers to 0. The ownership keys are
// untouched, so the items can be put on again without paying.
void CharSetUpScript::TakeAllOff() {
  SoundController::Cue(&SoundController::PlayClickSound);
  const int n = SelectedChar();
  SetWeaponValue(n, 2);
  for (Kind kind : kKinds) ScreenObjects::SetActiveAll(ModelsOf(n, kind), false);
  prefs().SetInt(WeaponFlagKey(n), 0);
  for (Kind kind : kKinds) prefs().SetInt(EquippedKey(kind, n), 0);
}

// Tab names are tried first, then the fixed commands. A name that matches none is ignored without
// a sound.
void CharSetUpScript::ButtonActions(std::string ClickedButton) {
  for (Kind kind : kKinds)
    if (ClickedButton == kNames[kind].tab) return ShowTab(kind);
  if (ClickedButton == "None") return TakeAllOff();
  if (ClickedButton == "Back" || ClickedButton == "Continue") {
    SoundController::Cue(&SoundController::PlayClickSound);
    scenes().LoadScene(ClickedButton == "Back" ? "CharSel" : "LevelSelectionNew");
  }
}

void CharSetUpScript::Describe(eng::ClassBuilder<CharSetUpScript>& c) {
  using T = CharSetUpScript;
  c.Field("Hats", &T::Hats)
      .Field("Weapons", &T::Weapons)
      .Field("SunGlasses", &T::SunGlasses)
      .Field("Masks", &T::Masks)
      .Field("WeaponsObj", &T::WeaponsObj)
      .Field("HatsObj", &T::HatsObj)
      .Field("SunGlassesObj", &T::SunGlassesObj)
      .Field("MasksObj", &T::MasksObj);
  // These endings reproduce the member names, including the lower-case "hats", in Kind order. The
  // loop registers 9 x 4 = 36 lists, such as "Player3hats", each paired with its member from
  // kModelLists.
  const std::array<const char*, 4> suffixes = {"Weapons", "hats", "SunGlasses", "Masks"};
  for (int n = 1; n <= kCharacters; ++n)
    for (Kind kind : kKinds) c.Field(Player(n) + suffixes[kind], kModelLists[n - 1][kind]);
  c.Field("Players", &T::Players)
      .Field("DoubleClickBool", &T::DoubleClickBool)
      .Field("WeaponsPrices", &T::WeaponsPrices)
      .Field("HatsPrices", &T::HatsPrices)
      .Field("MasksPrices", &T::MasksPrices)
      .Field("SunGlassesPrices", &T::SunGlassesPrices)
      .Field("TotalCoins", &T::TotalCoins)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("CheckPricesLocks", &T::CheckPricesLocks)
      .Method("CheckAch", &T::CheckAch)
      .Method("HatActions", &T::HatActions);
}
