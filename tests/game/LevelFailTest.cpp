// Level failure: the classic retry of every slot and story gate, and the services consolation.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "state/LevelSlots.h"

using screentest::Comp;
using screentest::json;
using screentest::Label;
using screentest::Obj;

namespace {

// The smallest screen the classic script can run on: the balance label and its two buttons.
json ClassicScreen() {
  return json::array({Obj("Screen", json::array({Comp("LevelFailScript", {{"TotalCash", "#TotalCash"},
                                                                          {"NextBtn", "#NextBtn"},
                                                                          {"HomeBtn", "#HomeBtn"}})})),
                      Label("TotalCash"), Obj("NextBtn"), Obj("HomeBtn")});
}

// One retry: the clicked slot, the extra preferences that open or close its gate, and where the
// player must end up.
struct RetryCase {
  int slot;
  std::vector<std::pair<std::string, int>> keys;
  std::string levelToLoad;  // "" when no loading screen is requested
  std::string scene;        // the scene active after the retry
};

class LevelFailRetry : public ::testing::TestWithParam<RetryCase> {};

// Two outcomes are told apart. Most rows name a level and reach it through the loading screen,
// while a row without a level either changes scene directly or stays where it is.
TEST_P(LevelFailRetry, LoadsTheSlotsTarget) {
  const RetryCase& c = GetParam();
  screentest::ScreenWorld w;
  w.prefs().SetInt("ClickedLevel", c.slot);
  for (const auto& [k, v] : c.keys) w.prefs().SetInt(k, v);
  w.Load(ClassicScreen());
  w.Frames(1);
  w.Press("Screen", "LevelFailButtonAction", "Retry");
  // Together with the 0.1 s further down this makes 0.65 s, so the two checks lie on either side
  // of the 0.6 s wait.
  w.Seconds(0.55);
  if (!c.levelToLoad.empty()) {
    EXPECT_EQ(w.Active(), "Screen") << "the loading screen waits 0.6 s";
  }
  w.Seconds(0.1);
  EXPECT_EQ(Loading::LevelToLoad, c.levelToLoad);
  EXPECT_EQ(w.Active(), c.scene);
}

// A gate at 0 sends slots 6 and 16 to the pop-up scene; at 1, slots 6, 11 and 21 get their level.
// Level numbers fall behind slot numbers by a growing amount (slot 6 is Level5, 11 is Level9, 22
// is Level18), so one cannot be computed from the other. Slots 0 and 26 lie outside the table and
// do nothing.
INSTANTIATE_TEST_SUITE_P(
    Slots, LevelFailRetry,
    ::testing::Values(RetryCase{22, {}, "Level18", "Loading"}, RetryCase{23, {}, "Level19", "Loading"},
                      RetryCase{24, {}, "Level20", "Loading"}, RetryCase{25, {}, "BossLevel", "Loading"},
                      RetryCase{5, {}, "AssistantLevel1", "Loading"},
                      RetryCase{6, {{"secondAsstdone", 0}}, "AllPopUpScene", "Loading"},
                      RetryCase{6, {{"secondAsstdone", 1}}, "Level5", "Loading"},
                      RetryCase{11, {{"ThirdAsstdone", 1}}, "Level9", "Loading"},
                      RetryCase{16, {{"FourthAsstdone", 0}}, "AllPopUpScene", "Loading"},
                      RetryCase{21, {{"BossAsst", 1}}, "Level17", "Loading"},
                      RetryCase{1, {{"IsIntroDone", 1}}, "", "AllPopUpScene"},
                      RetryCase{1, {{"IsIntroDone", 2}}, "Level1", "Loading"}, RetryCase{0, {}, "", "Screen"},
                      RetryCase{26, {}, "", "Screen"}));

TEST(LevelFail, EverySlotRetriesThroughTheSlotTable) {
  // Slot 1 is left out because its target depends on the intro, as the rows above show.
  for (int slot = 2; slot <= LevelSlots::kClassicSlots; ++slot) {
    screentest::ScreenWorld w;
    // All four story gates are opened, or their slots would lead to the pop-up scene and not to
    // their own level.
    for (const char* gate : {"secondAsstdone", "ThirdAsstdone", "FourthAsstdone", "BossAsst"}) w.prefs().SetInt(gate, 1);
    w.prefs().SetInt("ClickedLevel", slot);
    w.Load(ClassicScreen());
    w.Frames(1);
    w.Press("Screen", "LevelFailButtonAction", "Retry");
    // Read right after the press: the target is stored at once and only the scene change waits.
    EXPECT_EQ(Loading::LevelToLoad, LevelSlots::SceneOf(slot)) << slot;
  }
}

TEST(LevelFail, ShowsTheBalanceWithoutPayingAndGoesHome) {
  screentest::ScreenWorld w;
  w.prefs().SetInt("TotalScore", 777);
  w.Load(ClassicScreen());
  w.Frames(1);
  EXPECT_EQ(w.TextOf("TotalCash"), "777");
  EXPECT_EQ(w.prefs().GetInt("TotalScore"), 777);
  EXPECT_EQ(w.prefs().GetInt("CanShowPause"), 1);
  w.Press("Screen", "LevelFailButtonAction", "Home");
  // Unlike a retry, Home takes effect within one frame.
  w.Frames(1);
  EXPECT_EQ(w.Active(), "Menu");
}

TEST(LevelFailServices, EachVisitPaysOneHundredAndRetryGoesToTheCharacterSelection) {
  screentest::ScreenWorld w;
  const json scene = json::array(
      {Obj("Screen", json::array({Comp("LevelFailNew", {{"LevelScore", "#LevelScore"}, {"TotalScore", "#Total"}})})),
       Label("LevelScore"), Label("Total")});
  w.prefs().SetInt("TotalScore", 50);
  // The world stays the same while the screen is loaded three times, so the preferences carry over
  // and the balance grows from 50 to 150, 250 and 350. The level label shows just the 100 of the
  // current visit.
  for (int visit = 1; visit <= 3; ++visit) {
    w.Load(scene);
    w.Frames(1);
    EXPECT_EQ(w.prefs().GetInt("TotalScore"), 50 + 100 * visit);
    EXPECT_EQ(w.TextOf("LevelScore"), "100");
    EXPECT_EQ(w.TextOf("Total"), std::to_string(50 + 100 * visit));
  }
  w.Press("Screen", "ButtonActions", "Retry");
  // This wait is about half a second, shorter than on the classic screen.
  w.Seconds(0.45);
  EXPECT_EQ(w.Active(), "Screen");
  w.Seconds(0.1);
  EXPECT_EQ(w.Active(), "CharSel");
}

}  // namespace
