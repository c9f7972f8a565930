// The hero dressed from the store keys: which character, which animation set, which items.

#include <gtest/gtest.h>

#include "HeroTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Platform.h"
#include "engine/store/PrefStore.h"

using herotest::Comp;
using herotest::Obj;
using nlohmann::json;

namespace {

// Writes a scene of nine switched-off characters with their items, fills the store, loads the
// scene for one frame and checks which objects are on and which controller the chosen animator
// runs. Item builds the names for both the scene and the assertions, so the two sides stay in step
// only while both go through it. The keys have to be in the store before the scene loads, because
// the result is read after a single frame. Each DressCase runs in a world of its own.
std::string Item(int n, const std::string& kind, int k) { return "P" + std::to_string(n) + kind + std::to_string(k); }

// Nine inactive characters under one parent, each with three items of every kind.
json Characters() {
  json players = json::array();
  json refs = json::array();
  for (int n = 1; n <= 9; ++n) {
    json children = json::array();
    json fields = json::object();
    for (const char* kind : {"Weapons", "Hats", "SunGlasses", "Masks"}) {
      // Each item is both a child object and an entry in its kind's list, in the same order. For n
      // = 4 the second hat is the object P4Hats2, listed as #P4Hats2.
      json list = json::array();
      for (int k = 1; k <= 3; ++k) {
        children.push_back(Obj(Item(n, kind, k), {0, 0, 0}, json::array(), {{"active", false}}));
        list.push_back("#" + Item(n, kind, k));
      }
      fields[kind] = list;
    }
    // The controller name must match a file stem the test writes under animators, such as
    // Player4Animator.
    json comps = json::array({herotest::Comp("ActivatingProps", fields),
                              herotest::Comp("Animator", {{"controller", "Player" + std::to_string(n) + "Animator"}}),
                              herotest::Comp("PlayerController")});
    players.push_back(Obj("Char" + std::to_string(n), {0, 0, 0}, comps, {{"active", false}, {"children", children}}));
    refs.push_back("#Char" + std::to_string(n));
  }
  return json::array(
      {Obj("Heroes", {0, 0, 0}, {herotest::Comp("InstPlayer", {{"Players", refs}})}, {{"children", players}})});
}

// Item numbers count from 1, and 0 expects the whole kind to stay off. The armed value goes into
// the store unchanged, so it can be something other than 0 or 1.
struct DressCase {
  int character;
  int armed;
  int weapon, hat, glasses, mask;
  std::string controller;
};

class Appearance : public ::testing::TestWithParam<DressCase> {};

TEST_P(Appearance, SwitchesOnTheCharacterItsAnimationSetAndItsItems) {
  const DressCase c = GetParam();
  skytest::TestWorld w([](eng::TypeRegistry& r) { RegisterGameTypes(r); });
  // Both sets of all nine characters get the same contents, so only the controller's name can show
  // which one was chosen.
  for (int n = 1; n <= 9; ++n)
    for (const std::string suffix : {"", "Weapon"})
      w.assets().WriteJson("animators/Player" + std::to_string(n) + "Animator" + suffix + ".json",
                           herotest::HeroController());
  eng::InstallAnim(w.engine());
  w.WriteScene("Main", Characters());
  eng::PrefStore& p = w.engine().prefs();
  const std::string n = std::to_string(c.character);
  p.SetInt("SelectedChar", c.character);
  // The flag and the weapon number are separate keys. Character 9 holds weapon 3 with flag 0 and
  // keeps the plain set.
  p.SetInt("IsPlayer" + n + "SelectedWeapon", c.armed);
  p.SetInt("Player" + n + "SelectedWeaponNo", c.weapon);
  p.SetInt("Player" + n + "SelectedHatNo", c.hat);
  p.SetInt("Player" + n + "SelectedGlassesNo", c.glasses);
  p.SetInt("Player" + n + "SelectedMaskNo", c.mask);
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(1);
  // All nine are checked, so a second character left on fails as surely as the right one left off.
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(w.world().FindAny("Char" + std::to_string(k))->activeSelf(), k == c.character) << k;
  const std::pair<const char*, int> worn[] = {
      {"Weapons", c.weapon}, {"Hats", c.hat}, {"SunGlasses", c.glasses}, {"Masks", c.mask}};
  // With weapon 2 only P4Weapons2 may be on; with hat 0 no k matches and all three hats must be
  // off.
  for (const auto& [kind, number] : worn)
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(w.world().FindAny(Item(c.character, kind, k))->activeSelf(), k == number) << kind << " " << k;
  auto* animator = w.world().FindAny("Char" + n)->GetComponent<eng::Animator>();
  ASSERT_NE(animator->runtimeController(), nullptr);
  EXPECT_EQ(animator->runtimeController()->name(), c.controller);
}

INSTANTIATE_TEST_SUITE_P(
    Dress, Appearance,
    ::testing::Values(DressCase{4, 1, 2, 0, 1, 3, "Player4AnimatorWeapon"},  // the design's own example
                      DressCase{1, 0, 0, 0, 0, 0, "Player1Animator"},        // the bare character
                      DressCase{1, 7, 1, 0, 0, 0, "Player1AnimatorWeapon"},  // character 1: any non-zero flag arms
                      DressCase{6, 7, 0, 3, 0, 0, "Player6Animator"},        // others: another flag keeps the set
                      DressCase{9, 0, 3, 3, 3, 3, "Player9Animator"}));

}  // namespace
