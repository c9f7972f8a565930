// Character selection, both sets: browsing, purchases, labels and the selection.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "screens/CharSelection.h"
#include "screens/NEwCharSel.h"
#include "engine/core/Transform.h"

using screentest::Comp;
using screentest::json;
using screentest::Label;
using screentest::Obj;

namespace {

// Presses the buttons of two character screens and checks the visible objects, labels, stored keys
// and next scene. The classic screen wraps around nine characters, while the services screen stops
// at either end of five. Each builder creates the objects its screen's fields refer to, and a test
// sets coins or a selection before loading that scene. Most refreshes on the services screen are
// given a frame before they are checked, so keep the frame steps between a press and its
// assertions.
json Classic() {
  json fields = {{"BuyBtn", "#Buy"}, {"SelectBtn", "#Select"}, {"CustomizeBtn", "#Customize"},
                 {"FShareToUnlock", "#Share"}, {"StarsObj", "#Stars"}, {"TotalCoins", "#Coins"},
                 {"PlayerPricesTexts", screentest::Refs("Price", 9)}};
  json objects = json::array({Obj("Buy"), Obj("Select"), Obj("Customize"), Obj("Share"), Obj("Stars", json::array(), false),
                              Label("Coins")});
  // Every price label starts with the same text, so reading "price" later means the screen hasn't
  // rewritten it.
  for (int n = 1; n <= 9; ++n) objects.push_back(Label("Price" + std::to_string(n), "price"));
  // Characters 1 and 2 have no video button, so these fields begin at 3.
  for (int n = 3; n <= 9; ++n) {
    fields["VideoBtnForChar" + std::to_string(n)] = "#Video" + std::to_string(n);
    objects.push_back(Obj("Video" + std::to_string(n), json::array(), false));
  }
  objects.push_back(Obj("Screen", json::array({Comp("CharSelection", fields)})));
  return objects;
}

int Current(screentest::ScreenWorld& w) { return w.Find("Screen")->GetComponent<CharSelection>()->CurrentCount; }

TEST(CharSel, NextAndPrevWrapAroundTheNineCharacters) {
  screentest::ScreenWorld w;
  // The stored selection decides where browsing begins; starting at 9 makes the first Next cross
  // the upper end.
  w.prefs().SetInt("SelectedChar", 9);
  w.Load(Classic());
  w.Frames(1);
  ASSERT_EQ(Current(w), 9);
  w.Press("Screen", "ButtonActions", "Next");
  EXPECT_EQ(Current(w), 1);
  w.Press("Screen", "ButtonActions", "Prev");
  EXPECT_EQ(Current(w), 9);
  w.Press("Screen", "ButtonActions", "Prev");
  EXPECT_EQ(Current(w), 8);
  // Character 8 hasn't been bought, so its own price and video button show, with Buy in place of
  // Select.
  EXPECT_TRUE(w.IsActive("Price8"));
  EXPECT_FALSE(w.IsActive("Price9"));
  EXPECT_TRUE(w.IsActive("Video8"));
  EXPECT_TRUE(w.IsActive("Buy"));
  EXPECT_FALSE(w.IsActive("Select"));
}

TEST(CharSel, BuyingCharacterThreeNeedsItsPriceAndShowsAvailableLater) {
  // One coin too few must change nothing, while the exact price must succeed and leave 0.
  for (int coins : {34999, 35000}) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("SelectedChar", 3);
    w.prefs().SetInt("TotalScore", coins);
    w.Load(Classic());
    w.Frames(1);
    w.Press("Screen", "ButtonActions", "Buy");
    const bool bought = coins >= 35000;
    EXPECT_EQ(w.prefs().GetInt("Player3Buyed"), bought ? 1 : 0);
    EXPECT_EQ(w.prefs().GetInt("TotalScore"), bought ? 0 : coins);
    EXPECT_EQ(w.IsActive("Stars"), bought);
    // 1.4 and then 0.2 more seconds bracket the delay of about 1.5 seconds before the label
    // changes; the purchase itself is already stored.
    w.Seconds(1.4);
    EXPECT_NE(w.TextOf("Price3"), "Available");
    w.Seconds(0.2);
    EXPECT_EQ(w.TextOf("Price3"), bought ? "Available" : "price");
    if (bought) {
      EXPECT_TRUE(w.IsActive("Select"));
    }
  }
}

TEST(CharSel, SelectWritesTheCharacterBeforeTheNextScene) {
  // Both buttons leave the screen, so each gets a new world.
  for (const auto& [button, scene] : {std::pair{"Select", "LevelSelectionNew"}, std::pair{"Customize", "CharSetUp"}}) {
    screentest::ScreenWorld w;
    w.Load(Classic());
    w.Frames(1);
    w.Press("Screen", "ButtonActions", "Next");
    w.Press("Screen", "ButtonActions", button);
    // The key is read before another frame runs, which proves the choice is stored by the press
    // itself and is ready when the next scene starts.
    EXPECT_EQ(w.prefs().GetInt("SelectedChar"), 2);
    w.Frames(1);
    EXPECT_EQ(w.Active(), scene);
  }
}

json Services() {
  return json::array({Obj("Table"), Label("Coins"), Obj("Next"), Obj("Prev"), Obj("Select"), Obj("Purchase"),
                      Label("Avail"),
                      Obj("Screen", json::array({Comp("NEwCharSel", {{"RotaingObj", "#Table"},
                                                                     {"TotalCoins", "#Coins"},
                                                                     {"NextBtn", "#Next"},
                                                                     {"PrevBtn", "#Prev"},
                                                                     {"SelectBtn", "#Select"},
                                                                     {"PurchaseBtn", "#Purchase"},
                                                                     {"PlayerAvaiText", "#Avail"}})}))});
}

TEST(CharSelServices, TheLabelShowsMoreThanThePurchaseTakes) {
  // Each row holds the character, the label and the coins really taken. Character 2 shows 25,000
  // but can be bought with 10000, and 9999 is refused.
  const std::vector<std::tuple<int, std::string, int>> cases = {
      {2, "25,000", 10000}, {3, "45,000", 20000}, {4, "80,000", 30000}, {5, "1,25,000", 40000}};
  for (const auto& [character, label, coins] : cases) {
    for (int have : {coins - 1, coins}) {
      screentest::ScreenWorld w;
      w.prefs().SetInt("TotalScore", have);
      w.Load(Services());
      w.Frames(1);
      // Browsing starts at character 1, so reaching character 4 takes three presses.
      for (int i = 1; i < character; ++i) w.Press("Screen", "ButtonActions", "Next");
      w.Frames(1);
      EXPECT_EQ(w.TextOf("Avail"), label);
      EXPECT_TRUE(w.IsActive("Purchase"));
      w.Press("Screen", "ButtonActions", "Purchase");
      w.Frames(1);
      const bool bought = have >= coins;
      // The key comes from CharSelection, so both screens must record a purchase under the same
      // name.
      EXPECT_EQ(w.prefs().GetInt(CharSelection::BoughtKey(character)), bought ? 1 : 0) << character << " " << have;
      EXPECT_EQ(w.prefs().GetInt("TotalScore"), bought ? 0 : have);
      EXPECT_EQ(w.TextOf("Avail"), bought ? "Available" : label);
    }
  }
}

TEST(CharSelServices, BrowsingStopsAtBothEndsAndTheTurntableTurns) {
  screentest::ScreenWorld w;
  w.Load(Services());
  w.Frames(1);
  NEwCharSel* screen = w.Find("Screen")->GetComponent<NEwCharSel>();
  w.Press("Screen", "ButtonActions", "Prev");
  EXPECT_EQ(screen->CountForCharsel, 1);
  EXPECT_FALSE(w.IsActive("Prev"));
  // Six presses from 1 would reach 7, so a count of 5 shows that the last ones were ignored.
  for (int i = 0; i < 6; ++i) w.Press("Screen", "ButtonActions", "Next");
  EXPECT_EQ(screen->CountForCharsel, 5);
  w.Frames(1);
  EXPECT_FALSE(w.IsActive("Next"));
  w.Press("Screen", "ButtonActions", "Prev");
  // The goal of 216 degrees is three steps of 72, a fifth of a turn each, for character 4. One
  // second covers only about 100 of them, and the tolerance of 2 leaves room for the frame run
  // before it.
  w.Seconds(1.0);
  const float turned = glm::degrees(glm::angle(w.Find("Table")->transform().rotation()));
  EXPECT_NEAR(turned, 100.f, 2.f) << "at most 100 degrees a second toward 216";
  w.Press("Screen", "ButtonActions", "Select");
  EXPECT_EQ(w.prefs().GetInt("SelectedChar"), 4);
  // Unlike the classic screen, this one leaves after a short delay, so the selection is checked
  // first and the scene 0.6 seconds later.
  w.Seconds(0.6);
  EXPECT_EQ(w.Active(), "LevelSelection");
}

}  // namespace
