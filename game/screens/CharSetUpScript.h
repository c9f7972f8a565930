#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// The item shop of the classic set: weapons, hats, sun-glasses and masks per character, each item
// 2500 coins. Ownership and the equipped item live in the store, per character.
class CharSetUpScript : public eng::Behaviour {
 public:
  using List = std::vector<eng::Ref<eng::GameObject>>;
  static constexpr int kItemPrice = 2500;
  static constexpr int kCharacters = 9;
  enum Kind { kWeapon = 0, kHat = 1, kSunGlasses = 2, kMask = 3 };

  List Hats, Weapons, SunGlasses, Masks;
  eng::Ref<eng::GameObject> WeaponsObj, HatsObj, SunGlassesObj, MasksObj;
  List Player1Weapons, Player1hats, Player1SunGlasses, Player1Masks;
  List Player2Weapons, Player2hats, Player2SunGlasses, Player2Masks;
  List Player3Weapons, Player3hats, Player3SunGlasses, Player3Masks;
  List Player4Weapons, Player4hats, Player4SunGlasses, Player4Masks;
  List Player5Weapons, Player5hats, Player5SunGlasses, Player5Masks;
  List Player6Weapons, Player6hats, Player6SunGlasses, Player6Masks;
  List Player7Weapons, Player7hats, Player7SunGlasses, Player7Masks;
  List Player8Weapons, Player8hats, Player8SunGlasses, Player8Masks;
  List Player9Weapons, Player9hats, Player9SunGlasses, Player9Masks;
  List Players;
  bool DoubleClickBool = false;
  List WeaponsPrices, HatsPrices, MasksPrices, SunGlassesPrices;
  eng::Ref<eng::Text> TotalCoins;

  void Start() override;
  void Update() override;
  void ButtonActions(std::string ClickedButton);
  void CheckPricesLocks();
  void CheckAch() {}
  void HatActions() {}

  // Store keys of character n: item k of a kind owned, the equipped item number, the weapon flag.
  static std::string OwnedKey(Kind kind, int character, int item);
  static std::string EquippedKey(Kind kind, int character);
  static std::string WeaponFlagKey(int character);
  // Item button names: the kind's prefix followed by the item number.
  static std::string ItemButtonName(Kind kind, int item);

  static void Describe(eng::ClassBuilder<CharSetUpScript>& c);

 private:
  const List& ModelsOf(int character, Kind kind) const;
  const List& ButtonsOf(Kind kind) const;
  const List& PricesOf(Kind kind) const;
  eng::Ref<eng::GameObject> PanelOf(Kind kind) const;
  int SelectedChar() const;
  void SetWeaponValue(int character, int value);
  void CreateKeys();
  void Dress();
  void HandleTap();
  void TapItem(Kind kind, int item, eng::GameObject& button);
  void Equip(Kind kind, int character, int item);
  void ShowTab(Kind kind);
  void TakeAllOff();
};
