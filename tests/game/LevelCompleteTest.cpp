// Level completion: reward bands, replay pay, caps, banners, level-up panel and the next scene.

#include <set>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "screens/LevelcompleteNew.h"

using screentest::Comp;
using screentest::json;
using screentest::Label;
using screentest::Obj;

namespace {

// The full completion screen with the level-up panel. Each "#" reference names an object built in
// the same scene, so renaming one means changing both places. Stars, particle, next button, panel
// and OK button start inactive, so a test that finds them active knows the script switched them
// on.
json ClassicScreen() {
  json fields = {{"TotalCash", "#TotalCash"},   {"LevelCash", "#LevelCash"},   {"EnemiesText", "#EnemiesText"},
                 {"PropertyDamageText", "#Prop"}, {"SwagText", "#SwagText"},   {"Star1", "#Star1"},
                 {"Star2", "#Star2"},           {"Star3", "#Star3"},           {"NextBtn", "#NextBtn"},
                 {"HomeBtn", "#HomeBtn"},       {"WellDoneObj", "#WellDone"}, {"LevelCompleteObj", "#LevelCompleteObj"},
                 {"LevelUpObj", "#LevelUp"},    {"particle1", "#P1"}};
  json panel = Obj("LevelUp",
                   json::array({Comp("LevelUpScript", {{"LevelUpObj", "#LevelUp"},
                                                       {"RightMark", "#RightMark"},
                                                       {"OkBtn", "#OkBtn"},
                                                       {"BgImg", "#BgImg"},
                                                       {"LevelUpNum", "#LevelUpNum"}})}),
                   false,
                   json::array({Obj("RightMark"), Obj("OkBtn", json::array(), false), Obj("BgImg"),
                                Label("LevelUpNum", "", false)}));
  return json::array({Obj("Screen", json::array({Comp("LevelCompleteScript", fields)})), Label("TotalCash"),
                      Label("LevelCash"), Label("EnemiesText"), Label("Prop"), Label("SwagText"),
                      Obj("Star1", json::array(), false), Obj("Star2", json::array(), false),
                      Obj("Star3", json::array(), false), Obj("P1", json::array(), false),
                      Obj("NextBtn", json::array(), false), Obj("HomeBtn"), Obj("WellDone"),
                      Obj("LevelCompleteObj"), panel});
}

// ClickedLevel and UnLockedLevels before the win, then the unlocked count and the coins that must
// follow. The services test at the end uses it too, with other amounts.
struct WinCase {
  int clicked, unlocked;
  int unlockedAfter, paid;
};

class LevelCompleteWins : public ::testing::TestWithParam<WinCase> {};

TEST_P(LevelCompleteWins, UnlocksAndPaysTheBandOfTheNewFrontier) {
  const WinCase c = GetParam();
  screentest::ScreenWorld w;
  w.prefs().SetInt("ClickedLevel", c.clicked);
  w.prefs().SetInt("UnLockedLevels", c.unlocked);
  // Starting from 100 shows that the pay is added to the balance and does not replace it.
  w.prefs().SetInt("TotalScore", 100);
  // Past the intro, so this win is not the one that shows the well-done banner.
  w.prefs().SetInt("IsIntroDone", 2);
  w.Load(ClassicScreen());
  w.Frames(1);
  EXPECT_EQ(w.prefs().GetInt("UnLockedLevels"), c.unlockedAfter);
  EXPECT_EQ(w.prefs().GetInt("TotalScore"), 100 + c.paid);
  EXPECT_EQ(w.TextOf("LevelCash"), std::to_string(c.paid));
  EXPECT_EQ(w.TextOf("TotalCash"), std::to_string(100 + c.paid));
  // The split into three parts is drawn at random, so only the sum can be checked here.
  const int parts = std::stoi(w.TextOf("EnemiesText")) + std::stoi(w.TextOf("Prop")) + std::stoi(w.TextOf("SwagText"));
  EXPECT_EQ(parts, c.paid) << "the three parts add up to the level's coins";
}

// Winning the newest slot unlocks one more, and the pay follows the new count: 9 becomes 10 and
// pays 7000, 10 becomes 11 and pays 14000, 19 becomes 20 and pays 21000. The count stops at 25. A
// stored 40 with slot 25 clicked is pulled back to 25 and still earns 21000, not replay pay. Other
// replays, such as slot 3 with 8 unlocked, pay 1500 and leave the count alone.
INSTANTIATE_TEST_SUITE_P(Bands, LevelCompleteWins,
                         ::testing::Values(WinCase{9, 9, 10, 7000}, WinCase{10, 10, 11, 14000},
                                           WinCase{19, 19, 20, 21000}, WinCase{1, 1, 2, 7000},
                                           WinCase{25, 25, 25, 21000}, WinCase{25, 40, 25, 21000},
                                           WinCase{3, 8, 8, 1500}, WinCase{0, 12, 12, 1500}));

TEST(LevelComplete, EveryRandomRowAddsUpInEveryBand) {
  // One count for each pay band: winning raises them to 5, 15 and 23.
  for (int unlocked : {4, 14, 22}) {
    // Collected afresh for each band, so the rows of one band cannot fill in for those of another.
    std::set<std::string> rows;
    for (int run = 0; run < 40; ++run) {
      screentest::ScreenWorld w;
      // The run number is the seed, which makes the 40 draws repeatable. It has to be set before
      // the screen loads and draws its row.
      w.world().engine().random().Seed(static_cast<std::uint32_t>(run));
      w.prefs().SetInt("ClickedLevel", unlocked);
      w.prefs().SetInt("UnLockedLevels", unlocked);
      w.Load(ClassicScreen());
      w.Frames(1);
      const int sum = std::stoi(w.TextOf("EnemiesText")) + std::stoi(w.TextOf("Prop")) + std::stoi(w.TextOf("SwagText"));
      EXPECT_EQ(std::to_string(sum), w.TextOf("LevelCash"));
      // The enemies part stands for the whole row, which works only while the three rows of a band
      // differ in it.
      rows.insert(w.TextOf("EnemiesText"));
    }
    EXPECT_EQ(rows.size(), 3u) << "all three rows are drawn in band of " << unlocked;
  }
}

TEST(LevelComplete, FirstWinOfTheIntroShowsTheWellDoneBanner) {
  for (int intro : {0, 1, 2}) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("IsIntroDone", intro);
    w.Load(ClassicScreen());
    w.Frames(1);
    // Neither banner is built inactive, so the script has to hide the one that does not apply.
    EXPECT_EQ(w.IsActive("WellDone"), intro == 0) << intro;
    EXPECT_EQ(w.IsActive("LevelCompleteObj"), intro != 0) << intro;
    // Only 0 moves on, to 1; later values are left as they are, so the banner shows once.
    EXPECT_EQ(w.prefs().GetInt("IsIntroDone"), intro == 0 ? 1 : intro);
  }
}

TEST(LevelComplete, StarsAppearOneAfterAnother) {
  screentest::ScreenWorld w;
  w.Load(ClassicScreen());
  // The checks sit just before and just after each 0.2 s step: nothing at 0.19 s, the first star
  // by 0.24, the second by 0.44, the third and the next button by 0.64.
  w.Seconds(0.19);
  EXPECT_FALSE(w.IsActive("Star1"));
  w.Seconds(0.05);
  EXPECT_TRUE(w.IsActive("Star1"));
  EXPECT_TRUE(w.IsActive("P1"));
  EXPECT_FALSE(w.IsActive("Star2"));
  w.Seconds(0.2);
  EXPECT_TRUE(w.IsActive("Star2"));
  EXPECT_FALSE(w.IsActive("Star3"));
  w.Seconds(0.2);
  EXPECT_TRUE(w.IsActive("Star3"));
  EXPECT_TRUE(w.IsActive("NextBtn"));
}

TEST(LevelComplete, LevelUpPanelOpensAt1Point6SecondsOnLevelUpValuesAndOkPays1000) {
  // Walks through all 25 counts, so a missing level-up value fails as surely as an extra one.
  for (int unlocked = 1; unlocked <= 25; ++unlocked) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("ClickedLevel", 0);  // a replay keeps the value
    w.prefs().SetInt("UnLockedLevels", unlocked);
    w.Load(ClassicScreen());
    w.Seconds(1.5);
    EXPECT_FALSE(w.IsActive("LevelUp"));
    // 1.7 s in all, just past the opening time.
    w.Seconds(0.2);
    const bool levelUp = unlocked == 3 || unlocked == 6 || unlocked == 10 || unlocked == 13 || unlocked == 17 ||
                         unlocked == 20 || unlocked == 24;
    ASSERT_EQ(w.IsActive("LevelUp"), levelUp) << unlocked;
    if (!levelUp) continue;
    // Opening the panel already sets the count to 1, the number shown on it; pressing OK moves it
    // to 2 for the next level-up.
    EXPECT_EQ(w.prefs().GetInt("LevelUpCount"), 1);
    EXPECT_FALSE(w.IsActive("OkBtn"));
    // The OK button comes later than the panel, so the press has to wait for it.
    w.Seconds(1.2);
    EXPECT_TRUE(w.IsActive("OkBtn"));
    EXPECT_EQ(w.TextOf("LevelUpNum"), "1");
    // Read after the load, because the replay pay is already in the balance and must not be mixed
    // up with the 1000 from OK.
    const int before = w.prefs().GetInt("TotalScore");
    w.Press("LevelUp", "ButtonActions", "ok");
    EXPECT_EQ(w.prefs().GetInt("TotalScore"), before + 1000);
    EXPECT_EQ(w.prefs().GetInt("LevelUpCount"), 2);
    EXPECT_FALSE(w.IsActive("RightMark"));
    w.Seconds(0.5);
    EXPECT_FALSE(w.IsActive("LevelUp"));
  }
}

TEST(LevelComplete, NextGoesToTheCutSceneOrTheCharacterSelection) {
  const std::vector<std::pair<int, std::string>> cases = {{6, "Kidnap1"}, {16, "Kidnap2"}, {7, "CharSel"}, {25, "CharSel"}};
  for (const auto& [unlocked, scene] : cases) {
    screentest::ScreenWorld w;
    // No slot matches 0, so the win counts as a replay and the unlocked count that picks the scene
    // stays as set.
    w.prefs().SetInt("ClickedLevel", 0);
    w.prefs().SetInt("UnLockedLevels", unlocked);
    w.Load(ClassicScreen());
    w.Frames(1);
    w.Press("Screen", "LevelCompleteButtonAction", "Next");
    // The new scene becomes active only with the next frame.
    w.Frames(1);
    EXPECT_EQ(w.Active(), scene) << unlocked;
  }
  screentest::ScreenWorld w;
  w.Load(ClassicScreen());
  w.Frames(1);
  w.Press("Screen", "LevelCompleteButtonAction", "Home");
  w.Frames(1);
  EXPECT_EQ(w.Active(), "Menu");
}

TEST(LevelComplete, BackKeyActsAsNext) {
  screentest::ScreenWorld w;
  w.prefs().SetInt("ClickedLevel", 0);
  // With 16 unlocked, Next leads to Kidnap2, a scene that neither Home nor the usual Next would
  // reach, so the result shows which button the key stands for.
  w.prefs().SetInt("UnLockedLevels", 16);
  w.Load(ClassicScreen());
  w.Frames(1);
  w.world().engine().input().FeedKey(eng::KeyCode::Escape, true);
  w.Frames(2);
  EXPECT_EQ(w.Active(), "Kidnap2");
}

// This screen has only the two labels; the tests read everything else from the preferences.
json ServicesScreen() {
  return json::array(
      {Obj("Screen", json::array({Comp("LevelcompleteNew", {{"LevelScore", "#LevelScore"}, {"TotalScore", "#Total"}})})),
       Label("LevelScore"), Label("Total")});
}

TEST(LevelCompleteServices, PaysFourThousandForANewSlotTwoThousandForAReplayAndCapsAt15) {
  // Here the cap is 15. Slot 30 with 30 unlocked comes out at 15 and earns only the 2000 of a
  // replay, while slot 15 with 15 unlocked still earns 4000.
  const std::vector<WinCase> cases = {{3, 3, 4, 4000}, {15, 15, 15, 4000}, {2, 9, 9, 2000}, {30, 30, 15, 2000}};
  for (const WinCase& c : cases) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("ClickedLevel", c.clicked);
    w.prefs().SetInt("UnLockedLevels", c.unlocked);
    w.Load(ServicesScreen());
    w.Frames(1);
    EXPECT_EQ(w.prefs().GetInt("UnLockedLevels"), c.unlockedAfter) << c.clicked;
    // The balance starts at zero in each new world, so it equals the pay.
    EXPECT_EQ(w.prefs().GetInt("TotalScore"), c.paid);
    EXPECT_EQ(w.TextOf("LevelScore"), std::to_string(c.paid));
  }
}

TEST(LevelCompleteServices, DoubleCoinsAddsFourThousandAndTheTotalFollowsTheStore) {
  screentest::ScreenWorld w;
  w.prefs().SetInt("ClickedLevel", 1);
  w.prefs().SetInt("UnLockedLevels", 4);
  w.Load(ServicesScreen());
  w.Frames(1);
  // Fatal on purpose: the next line goes through the pointer.
  ASSERT_NE(LevelcompleteNew::Inst, nullptr);
  LevelcompleteNew::Inst->DoubleCoins();
  // 2000 for the replay of slot 1 plus 4000 for the doubling.
  EXPECT_EQ(w.prefs().GetInt("TotalScore"), 6000);
  EXPECT_EQ(w.TextOf("LevelScore"), "8000");
  // Written straight to the preferences, past the script, so the label can only be right if the
  // script reads the balance again while running.
  w.prefs().SetInt("TotalScore", 6500);  // a finished coin video
  w.Frames(1);
  EXPECT_EQ(w.TextOf("Total"), "6500");
  w.Press("Screen", "ButtonActions", "Next");
  // Next waits about half a second: still on this screen after 0.4 s, gone after 0.6 s.
  w.Seconds(0.4);
  EXPECT_EQ(w.Active(), "Screen");
  w.Seconds(0.2);
  EXPECT_EQ(w.Active(), "CharSel");
  // The static pointer has to be cleared along with its screen, or later callers would reach a
  // destroyed component.
  EXPECT_EQ(LevelcompleteNew::Inst, nullptr);
}

}  // namespace
