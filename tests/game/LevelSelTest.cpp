// Level selection, all three variants: unlocked slots, the chosen slot, gates, pages and map taps.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "screens/LevelSelectionNew.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

using screentest::Comp;
using screentest::json;
using screentest::Label;
using screentest::Obj;

namespace {

// Opens each of three level-selection screens in a scene built from JSON and checks what it shows,
// stores and loads. Grid, Pages and Map each build a "Screen" object wired to its numbered
// objects; unlocked ones start hidden and locked ones showing, so any other state is the screen's
// work. Tests store "UnLockedLevels" before Load because the opening view depends on it, then
// press buttons or feed the mouse. The results are read from the prefs, the active objects and
// Loading::LevelToLoad, which is shared by all the worlds and so keeps its value from one test to
// the next.
json Grid() {
  json objects = json::array({Label("Present")});
  for (int n = 1; n <= 25; ++n) {
    objects.push_back(Obj("Slot" + std::to_string(n), json::array({Comp("Image")}), false));
    objects.push_back(Obj("Lock" + std::to_string(n)));
    objects.push_back(Obj("Mark" + std::to_string(n), json::array(), false));
  }
  objects.push_back(Obj("Screen", json::array({Comp("LevelSelectionNew", {{"AllLevels", screentest::Refs("Slot", 25)},
                                                                         {"LockedLevels", screentest::Refs("Lock", 25)},
                                                                         {"PresentLevel", screentest::Refs("Mark", 25)},
                                                                         {"presentLevelText", "#Present"},
                                                                         {"PresentLevelSprite", "PresentSlot"},
                                                                         {"UnlockedSprite", "UnlockedSlot"}})})));
  return objects;
}

TEST(LevelSelGrid, OpensOnTheFrontierWithOnlyUnlockedSlotsAndCapsAt25) {
  // Pairs of stored and expected levels: 1 is the lowest case, 7 an ordinary one, and 31 lies past
  // the last slot, so it must come down to 25.
  for (const auto& [stored, unlocked] : {std::pair{1, 1}, std::pair{7, 7}, std::pair{31, 25}}) {
    // A new world for each pair, so that every case opens the screen from the scene's starting
    // state.
    screentest::ScreenWorld w;
    w.prefs().SetInt("UnLockedLevels", stored);
    w.Load(Grid());
    w.Frames(1);
    // The cap is written back to the pref, not just applied to the view: a stored 31 reads 25
    // afterwards.
    EXPECT_EQ(w.prefs().GetInt("UnLockedLevels"), unlocked);
    EXPECT_EQ(w.prefs().GetInt("ClickedLevel"), unlocked);
    EXPECT_EQ(w.TextOf("Present"), std::to_string(unlocked));
    for (int n = 1; n <= 25; ++n) {
      // With 7 unlocked, slots 1 to 7 show, locks 8 to 25 show, and mark 7 is the only mark.
      EXPECT_EQ(w.IsActive("Slot" + std::to_string(n)), n <= unlocked) << n;
      EXPECT_EQ(w.IsActive("Lock" + std::to_string(n)), n > unlocked) << n;
      EXPECT_EQ(w.IsActive("Mark" + std::to_string(n)), n == unlocked) << n;
    }
    EXPECT_EQ(w.Find("Slot" + std::to_string(unlocked))->GetComponent<eng::Image>()->sprite->name(), "PresentSlot");
  }
}

TEST(LevelSelGrid, ChoosingASlotMovesTheMarkerOnTheNextFrame) {
  screentest::ScreenWorld w;
  w.prefs().SetInt("UnLockedLevels", 9);
  w.Load(Grid());
  w.Frames(1);
  w.Press("Screen", "ButtonActions", "4");
  // The choice is stored during the press itself; marker, sprites and text follow in the frame
  // after it.
  EXPECT_EQ(w.prefs().GetInt("ClickedLevel"), 4);
  w.Frames(1);
  EXPECT_TRUE(w.IsActive("Mark4"));
  EXPECT_FALSE(w.IsActive("Mark9"));
  EXPECT_EQ(w.Find("Slot4")->GetComponent<eng::Image>()->sprite->name(), "PresentSlot");
  // Slot 9 was the chosen one on opening, so it must get its plain sprite back or two slots would
  // look chosen.
  EXPECT_EQ(w.Find("Slot9")->GetComponent<eng::Image>()->sprite->name(), "UnlockedSlot");
  EXPECT_EQ(w.TextOf("Present"), "4");
}

// One press of play: the chosen slot, the prefs that gate it, and the scene that should be handed
// to the loading screen.
struct PlayCase {
  int slot;
  std::vector<std::pair<std::string, int>> keys;
  std::string target;
};

TEST(LevelSelGrid, PlaySendsTheSlotsTargetThroughTheLoadingScreen) {
  // Slots 1 and 6 appear twice because a pref decides between the pop-up scene and the level. Slot
  // numbers are not scene numbers: slot 6 leads to "Level5" and slot 25 to "BossLevel".
  const std::vector<PlayCase> cases = {{1, {{"IsIntroDone", 2}}, "Level1"},
                                       {1, {{"IsIntroDone", 1}}, "AllPopUpScene"},
                                       {6, {{"secondAsstdone", 0}}, "AllPopUpScene"},
                                       {6, {{"secondAsstdone", 1}}, "Level5"},
                                       {25, {}, "BossLevel"}};
  for (const PlayCase& c : cases) {
    screentest::ScreenWorld w;
    // Unlocks every slot, so that only the gate prefs can change where a case leads.
    w.prefs().SetInt("UnLockedLevels", 25);
    for (const auto& [k, v] : c.keys) w.prefs().SetInt(k, v);
    w.Load(Grid());
    w.Frames(1);
    // The slot must be pressed first: it stores the choice that "NextBtn" then turns into a
    // target.
    w.Press("Screen", "ButtonActions", std::to_string(c.slot));
    w.Press("Screen", "ButtonActions", "NextBtn");
    EXPECT_EQ(Loading::LevelToLoad, c.target) << c.slot;
    // The target is set at once but the scene changes later: "Screen" is still active after 0.55 s
    // and "Loading" has taken over by 0.65 s.
    w.Seconds(0.55);
    EXPECT_EQ(w.Active(), "Screen");
    w.Seconds(0.1);
    EXPECT_EQ(w.Active(), "Loading");
  }
}

// Builds the two-page variant with 15 levels. Both pages' parts and both arrows start active, so
// the screen has to hide the ones that do not belong to the page it opens on.
json Pages() {
  json objects = json::array({Obj("U1"), Obj("U2"), Obj("L1"), Obj("L2"), Obj("Next"), Obj("Pre")});
  for (int n = 1; n <= 15; ++n) {
    objects.push_back(Obj("Lv" + std::to_string(n), json::array(), false));
    objects.push_back(Obj("Lk" + std::to_string(n)));
  }
  objects.push_back(Obj("Screen", json::array({Comp("NewLevelSelection", {{"AllLevels", screentest::Refs("Lv", 15)},
                                                                         {"LockedLevels", screentest::Refs("Lk", 15)},
                                                                         {"UnLockPart1", "#U1"},
                                                                         {"UnLockPart2", "#U2"},
                                                                         {"LockPart1", "#L1"},
                                                                         {"LockPart2", "#L2"},
                                                                         {"NextBtn", "#Next"},
                                                                         {"PreBtn", "#Pre"}})})));
  return objects;
}

TEST(LevelSelPages, OpensOnPageTwoFromElevenUnlockedLevels) {
  // 10 and 11 sit on either side of the page change; 1 and 15 are the two ends.
  for (int unlocked : {1, 10, 11, 15}) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("UnLockedLevels", unlocked);
    w.Load(Pages());
    w.Frames(1);
    const bool second = unlocked >= 11;
    EXPECT_EQ(w.IsActive("U2"), second) << unlocked;
    EXPECT_EQ(w.IsActive("U1"), !second);
    EXPECT_EQ(w.IsActive("Next"), !second);
    EXPECT_EQ(w.IsActive("Pre"), second);
    // The levels are not children of the page objects, so this checks unlocking alone, whichever
    // page is showing.
    EXPECT_EQ(w.IsActive("Lv" + std::to_string(unlocked)), true);
    // There is no "Lv16" to look up when all 15 are unlocked.
    if (unlocked < 15) {
      EXPECT_FALSE(w.IsActive("Lv" + std::to_string(unlocked + 1)));
    }
  }
}

TEST(LevelSelPages, ALevelButtonGoesToItsLevelWithoutGates) {
  screentest::ScreenWorld w;
  w.prefs().SetInt("UnLockedLevels", 15);
  w.Load(Pages());
  w.Frames(1);
  // With 15 unlocked the screen opens on page two, so it has to go back before page one shows.
  w.Press("Screen", "ButtonActions", "Prev");
  EXPECT_TRUE(w.IsActive("U1"));
  // Unlike the grid, one press both stores the slot and sets the target, with no "NextBtn". Slot 6
  // leads to "Level6" although no gate pref was set.
  w.Press("Screen", "ButtonActions", "6");
  EXPECT_EQ(Loading::LevelToLoad, "Level6");
  EXPECT_EQ(w.prefs().GetInt("ClickedLevel"), 6);
  w.Seconds(0.6);
  EXPECT_EQ(w.Active(), "Loading");
}

// Builds the map variant, where levels are objects with colliders in front of a camera instead of
// buttons.
json Map() {
  json objects = json::array();
  json cam = Obj("cam", json::array({Comp("Camera")}));
  cam["tag"] = "MainCamera";
  cam["transform"] = {{"position", {0, 0, -10}}};
  objects.push_back(cam);
  for (int n = 1; n <= 3; ++n) {
    json level = Obj("Level" + std::to_string(n), json::array({Comp("BoxCollider")}), false);
    // Gives Level1 (5, 3, 0), Level2 (0, 0, 0) and Level3 (15, 3, 0). Only Level2 shares the
    // camera's x and y, so a tap in the middle of the view can meet no other level.
    level["transform"] = {{"position", {n == 2 ? 0 : 5 * n, n == 2 ? 0 : 3, 0}}};
    objects.push_back(level);
    objects.push_back(Obj("Locked" + std::to_string(n)));
  }
  objects.push_back(Obj("Screen", json::array({Comp("LevelSelection", {{"AllLevels", screentest::Refs("Level", 3)},
                                                                      {"LockedLevels", screentest::Refs("Locked", 3)}})})));
  return objects;
}

TEST(LevelSelMap, ATapOnALevelObjectSendsItsSlotAndTheMapCentresOnTheFrontier) {
  {
    screentest::ScreenWorld w;
    w.prefs().SetInt("UnLockedLevels", 2);
    w.prefs().SetInt("IsIntroDone", 2);
    w.Load(Map());
    w.Frames(2);
    EXPECT_TRUE(w.IsActive("Level2"));
    EXPECT_FALSE(w.IsActive("Level3"));
    // The scene gives "Screen" no position, so these values come from the component moving its own
    // object when it opens with level 2 as the frontier.
    const glm::vec3 p = w.Find("Screen")->transform().position();
    EXPECT_FLOAT_EQ(p.y, 2.f);
    EXPECT_FLOAT_EQ(p.z, -7.49f);
    eng::Input& input = w.world().engine().input();
    input.FeedMouseMove({640, 360});
    // Press and release are fed with a frame between them, so the screen sees the button go down
    // in one frame and come up in a later one, as with a real tap.
    input.FeedMouseButton(0, true);
    w.Frames(1);
    input.FeedMouseButton(0, false);
    w.Frames(2);
    EXPECT_EQ(w.prefs().GetInt("ClickedLevel"), 2);
    EXPECT_EQ(Loading::LevelToLoad, "Level2");
    w.Seconds(0.7);
    EXPECT_EQ(w.Active(), "Loading");
  }
}

}  // namespace
