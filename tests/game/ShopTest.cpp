// The item shop: taps on item buttons buy and equip per character; "None" takes everything off.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "screens/CharSetUpScript.h"

using screentest::Comp;
using screentest::json;
using screentest::Label;
using screentest::Obj;
using Kind = CharSetUpScript::Kind;

namespace {

// One item button of the tested kind sits under the screen centre; the others are off to the side.
json Scene(const std::string& kindButton, bool buttonActive = true) {
  // The fields and the objects grow side by side: whatever is added to the scene is also entered
  // in the matching list as a # reference, which is how the script finds its buttons, prices and
  // models.
  json fields = {{"TotalCoins", "#Coins"}, {"Players", json::array()}};
  json objects = json::array({Obj("cam", json::array({Comp("Camera", {{"orthographic", true}})})), Label("Coins")});
  objects[0]["tag"] = "MainCamera";
  // Set back along z and centred on x and y, so that the middle of the screen falls on the origin,
  // where the tested button lies.
  objects[0]["transform"] = {{"position", {0, 0, -10}}};
  // The first text names the button lists, the second the model lists. They differ in case for
  // weapons and hats, and both spellings must be kept as they are.
  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"Weapons", "weapons"}, {"Hats", "hats"}, {"SunGlasses", "SunGlasses"}, {"Masks", "Masks"}};
  for (const auto& [prefix, models] : kinds) {
    json buttons = json::array(), prices = json::array();
    for (int k = 1; k <= 2; ++k) {
      const std::string id = prefix + std::to_string(k);
      // Only item 2 of the tested kind is placed under the tap, which leaves item 1 free to be the
      // one already worn.
      const bool underFinger = prefix == kindButton && k == 2;
      json b = Obj(id, json::array({Comp("BoxCollider2D")}), !underFinger || buttonActive);
      // The other buttons stand at x 5 or 7, and the length of the prefix gives each kind its own
      // row: 4 for Hats, 5 for Masks, 7 for Weapons, 10 for SunGlasses. None shares a place with
      // another or with the origin.
      b["transform"] = {{"position", {underFinger ? 0 : 3 + 2 * k, underFinger ? 0 : static_cast<int>(prefix.size()), 0}}};
      objects.push_back(b);
      objects.push_back(Obj(id + "Price"));
      buttons.push_back("#" + id);
      prices.push_back("#" + id + "Price");
    }
    fields[prefix] = buttons;
    fields[prefix == "Weapons" ? "WeaponsPrices" : prefix + "Prices"] = prices;
  }
  // All nine characters and their item models start inactive, so whatever a test finds active was
  // switched on by the screen.
  for (int n = 1; n <= 9; ++n) {
    const std::string player = "Player" + std::to_string(n);
    objects.push_back(Obj(player, json::array({Comp("Animator", {{"controller", "CharacterModelAnimator"}})}), false));
    fields["Players"].push_back("#" + player);
    for (const auto& [prefix, models] : kinds) {
      // Gives names such as Player4Weapons but Player4hats; the tests look the models up under
      // these with the item number added.
      const std::string list = player + (models == "weapons" ? "Weapons" : models);
      for (int k = 1; k <= 2; ++k) objects.push_back(Obj(list + std::to_string(k), json::array(), false));
      fields[list] = json::array({"#" + list + "1", "#" + list + "2"});
    }
  }
  // Added last, because the component takes the fields as they stand and every list must be
  // complete by then.
  objects.push_back(Obj("Screen", json::array({Comp("CharSetUpScript", fields)})));
  return objects;
}

// The shop's models play the shipped model controller, so "WeaponValue" really switches their pose.
void UseModelController(screentest::ScreenWorld& w) {
  std::ifstream in(std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets" / "animators" /
                   "CharacterModelAnimator.json");
  // The stream iterators copy the file unchanged, white space included.
  w.world().assets().Write("animators/CharacterModelAnimator.json",
                           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// The controller has to be written before the scene loads, since the models' animators name it.
void LoadShop(screentest::ScreenWorld& w, const json& scene) {
  UseModelController(w);
  w.Load(scene);
}

eng::Animator& ModelOf(screentest::ScreenWorld& w, int character) {
  return *w.Find("Player" + std::to_string(character))->GetComponent<eng::Animator>();
}

// The point is the middle of a 1280 by 720 screen. It is fed before the button goes down, and
// press and release get a frame each so that neither is lost within a single update.
void TapCentre(screentest::ScreenWorld& w) {
  eng::Input& input = w.world().engine().input();
  input.FeedMouseMove({640, 360});
  input.FeedMouseButton(0, true);
  w.Frames(1);
  input.FeedMouseButton(0, false);
  w.Frames(1);
}

TEST(Shop, HatPurchaseNeeds2500Coins) {
  // The two amounts on either side of the price: at 2500 the purchase leaves 0 coins, at 2499 it
  // is refused.
  for (int coins : {2499, 2500}) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("SelectedChar", 4);
    w.prefs().SetInt("TotalScore", coins);
    // Owned and worn are separate entries, and a hat is put on at set-up only when both are there.
    w.prefs().SetInt("Player4Hats1", 1);
    w.prefs().SetInt("Player4SelectedHatNo", 1);
    LoadShop(w, Scene("Hats"));
    w.Frames(1);
    ASSERT_TRUE(w.IsActive("Player4hats1")) << "the worn hat is put on at set-up";
    EXPECT_TRUE(w.IsActive("Player4"));
    TapCentre(w);
    const bool bought = coins >= 2500;
    EXPECT_FALSE(w.IsActive("Player4hats1")) << "the worn hat comes off either way";
    EXPECT_EQ(w.IsActive("Player4hats2"), bought);
    EXPECT_EQ(w.prefs().GetInt("Player4Hats2"), bought ? 1 : 0);
    // At 2499 the store still names hat 1 as worn although its model has come off; only a purchase
    // writes the new number.
    EXPECT_EQ(w.prefs().GetInt("Player4SelectedHatNo"), bought ? 2 : 1);
    EXPECT_EQ(w.prefs().GetInt("TotalScore"), bought ? 0 : coins);
    EXPECT_EQ(w.TextOf("Coins"), bought ? "0" : std::to_string(coins));
    EXPECT_EQ(w.IsActive("Hats2Price"), !bought);
    EXPECT_EQ(w.prefs().GetInt("CustomizeAchievement"), bought ? 1 : 0);
  }
}

TEST(Shop, OwnedWeaponCostsNothingAndSwitchesTheWeaponAnimation) {
  screentest::ScreenWorld w;
  w.prefs().SetInt("SelectedChar", 7);
  // Far below the price of 2500, so the weapon can only be equipped because it is owned already,
  // and the total must stay at 100.
  w.prefs().SetInt("TotalScore", 100);
  w.prefs().SetInt("Player7Weapon2", 1);
  LoadShop(w, Scene("Weapons"));
  w.Frames(1);
  EXPECT_TRUE(ModelOf(w, 7).GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  TapCentre(w);
  EXPECT_EQ(w.prefs().GetInt("TotalScore"), 100);
  EXPECT_EQ(w.prefs().GetInt("IsPlayer7SelectedWeapon"), 1);
  EXPECT_EQ(w.prefs().GetInt("Player7SelectedWeaponNo"), 2);
  EXPECT_TRUE(w.IsActive("Player7Weapons2"));
  EXPECT_FALSE(w.IsActive("Weapons2Price"));
  // The animator's value is 1 for armed and 2 for bare hands, while the stored flag uses 1 and 0.
  EXPECT_EQ(ModelOf(w, 7).GetInteger("WeaponValue"), 1);
  // Gives the animator time to finish changing state; straight after the tap only the parameter is
  // certain.
  w.Seconds(0.5);
  EXPECT_TRUE(ModelOf(w, 7).GetCurrentAnimatorStateInfo(0).IsName("WeaponIdle"));
  w.Press("Screen", "ButtonActions", "None");
  EXPECT_EQ(ModelOf(w, 7).GetInteger("WeaponValue"), 2);
  w.Seconds(0.5);
  EXPECT_TRUE(ModelOf(w, 7).GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(Shop, AWornWeaponPosesTheModelAtSetUp) {
  screentest::ScreenWorld w;
  w.prefs().SetInt("SelectedChar", 4);
  w.prefs().SetInt("Player4Weapon1", 1);
  w.prefs().SetInt("Player4SelectedWeaponNo", 1);
  w.prefs().SetInt("Player4Hats2", 1);
  w.prefs().SetInt("Player4SelectedHatNo", 2);
  w.prefs().SetInt("Player4SelectedMaskNo", 1);  // worn but never bought: stays off
  // No tap follows, so the pose and the items seen below come from set-up alone.
  LoadShop(w, Scene("Hats"));
  w.Seconds(0.5);
  EXPECT_EQ(ModelOf(w, 4).GetInteger("WeaponValue"), 1);
  EXPECT_TRUE(ModelOf(w, 4).GetCurrentAnimatorStateInfo(0).IsName("WeaponIdle"));
  EXPECT_TRUE(w.IsActive("Player4Weapons1"));
  EXPECT_TRUE(w.IsActive("Player4hats2"));
  EXPECT_FALSE(w.IsActive("Player4Masks1"));
}

TEST(Shop, TapsOnHiddenItemButtonsAreIgnored) {
  screentest::ScreenWorld w;
  w.prefs().SetInt("SelectedChar", 1);
  // Enough for three purchases, so a refusal cannot be put down to the price.
  w.prefs().SetInt("TotalScore", 9000);
  LoadShop(w, Scene("Masks", false));
  w.Frames(1);
  TapCentre(w);
  EXPECT_EQ(w.prefs().GetInt("TotalScore"), 9000);
  EXPECT_EQ(w.prefs().GetInt("Player1Mask2"), 0);
}

TEST(Shop, LaterPurchasesKeepTheAchievementAndEachKindHasItsOwnKeys) {
  // The columns are the button kind, the owned key, the worn key and the model object. Key and
  // model are spelled differently, for example Player2Mask2 against Player2Masks2, so neither can
  // be derived from the other.
  const std::vector<std::tuple<std::string, std::string, std::string, std::string>> kinds = {
      {"SunGlasses", "Player2SunGlass2", "Player2SelectedGlassesNo", "Player2SunGlasses2"},
      {"Masks", "Player2Mask2", "Player2SelectedMaskNo", "Player2Masks2"},
      {"Weapons", "Player2Weapon2", "Player2SelectedWeaponNo", "Player2Weapons2"},
      {"Hats", "Player2Hats2", "Player2SelectedHatNo", "Player2hats2"}};
  for (const auto& [kind, owned, equipped, model] : kinds) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("SelectedChar", 2);
    w.prefs().SetInt("TotalScore", 5000);
    // Already reached, so a further purchase has to leave it at 1 rather than count up or clear
    // it.
    w.prefs().SetInt("CustomizeAchievement", 1);
    LoadShop(w, Scene(kind));
    w.Frames(1);
    TapCentre(w);
    EXPECT_EQ(w.prefs().GetInt(owned), 1) << kind;
    EXPECT_EQ(w.prefs().GetInt(equipped), 2) << kind;
    EXPECT_TRUE(w.IsActive(model)) << kind;
    // 5000 less 2500 for every row, which shows that the four kinds cost the same.
    EXPECT_EQ(w.prefs().GetInt("TotalScore"), 2500);
    EXPECT_EQ(w.prefs().GetInt("CustomizeAchievement"), 1);
  }
}

TEST(Shop, NoneClearsOnlyTheSelectedCharacter) {
  // The first and the last character, each tried as the selected one while the other keeps its
  // items.
  for (int selected : {1, 9}) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("SelectedChar", selected);
    for (int n : {1, 9}) {
      const std::string p = "Player" + std::to_string(n);
      // Written with the key spelled out and read back below through WeaponFlagKey. The untouched
      // character's 1 is found only if the function yields the same spelling.
      w.prefs().SetInt("Is" + p + "SelectedWeapon", 1);
      for (const char* key : {"SelectedWeaponNo", "SelectedHatNo", "SelectedGlassesNo", "SelectedMaskNo"})
        w.prefs().SetInt(p + key, 1);
    }
    LoadShop(w, Scene("Hats"));
    w.Frames(1);
    w.Press("Screen", "ButtonActions", "None");
    const int other = selected == 1 ? 9 : 1;
    for (const char* key : {"SelectedWeaponNo", "SelectedHatNo", "SelectedGlassesNo", "SelectedMaskNo"}) {
      EXPECT_EQ(w.prefs().GetInt("Player" + std::to_string(selected) + key), 0) << key;
      EXPECT_EQ(w.prefs().GetInt("Player" + std::to_string(other) + key), 1) << key;
    }
    EXPECT_EQ(w.prefs().GetInt(CharSetUpScript::WeaponFlagKey(selected)), 0);
    EXPECT_EQ(w.prefs().GetInt(CharSetUpScript::WeaponFlagKey(other)), 1);
  }
}

TEST(Shop, KeysAppendTheItemNumberToThePerCharacterPrefixes) {
  // The character comes before the item; 3 and 12 differ, so swapped arguments would show. These
  // texts are the keys under which purchases are stored, so a changed prefix would leave earlier
  // purchases unfound.
  EXPECT_EQ(CharSetUpScript::OwnedKey(Kind::kWeapon, 3, 12), "Player3Weapon12");
  EXPECT_EQ(CharSetUpScript::OwnedKey(Kind::kHat, 9, 1), "Player9Hats1");
  EXPECT_EQ(CharSetUpScript::OwnedKey(Kind::kSunGlasses, 5, 4), "Player5SunGlass4");
  EXPECT_EQ(CharSetUpScript::OwnedKey(Kind::kMask, 1, 2), "Player1Mask2");
  // A button name carries no character number, because the same buttons serve all nine characters.
  EXPECT_EQ(CharSetUpScript::ItemButtonName(Kind::kWeapon, 3), "Weapons3");
}

}  // namespace
