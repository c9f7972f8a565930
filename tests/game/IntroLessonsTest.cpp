// The intro's lesson overlays (IntroHelpManager) and the first pop-ups of "Level1" (PopUpManager),
// on the shipped HUD prefab.

#include "HudTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/math/Euler.h"
#include "hero/NewTouch.h"
#include "levels/IntroHelpManager.h"
#include "levels/PopUpManager.h"

using herotest::Comp;
using herotest::Obj;
using hudtest::json;

namespace {

// Controls() reports in this order, so the expected lists must follow it; the stick is last.
const std::vector<std::string> kControls = {"LiftUp", "Throw", "Kick", "Punch", "HealthImg", "Jump", "Joystick"};

class IntroLessons : public hudtest::HudScene {
 protected:
  void LoadIntro() {
    json thug1 = Obj("Thug1", {0, 0, 5}, {Comp("EnemyController")});
    // The component has to exist even though it is disabled, because its removal is what counts as
    // the enemy's defeat.
    thug1["components"][0]["enabled"] = false;  // present but idle: the lesson enemy stands
    json thug2 = Obj("Thug2", {0, 0, 8});
    thug2["active"] = false;
    json drums = Obj("Drums", {4, 0, 0}, {Comp("Animator", {{"controller", "Player1Animator"}})});
    drums["components"][0]["enabled"] = false;
    json intro = {
        {"type", "IntroHelpManager"},
        {"enabled", true},
        {"fields",
         {{"EnemyObj1", "#Thug1"}, {"EnemyObj", "#Thug2"}, {"DrumsObj", "#Drums"}, {"FinalCamObj", "#FinalCam"}}}};
    Load("IntroLevel", json::array({intro}), json::array({thug1, thug2, drums, Obj("FinalCam")}));
  }
  IntroHelpManager& intro() { return *Get("HudCanvas").GetComponent<IntroHelpManager>(); }
  // Returns one flag per control, so a single comparison covers the whole set and shows which one
  // differs.
  std::vector<bool> Controls() {
    std::vector<bool> out;
    for (const auto& c : kControls) out.push_back(Shown(c));
    return out;
  }
};

TEST_F(IntroLessons, TheIntroStartsWithOnlyTheStickUsableAndTheFirstTouchBringsTheMovingControls) {
  // Stale values from an earlier play are planted so the zeros checked below prove that the intro
  // resets them.
  for (const char* key : {"CanShowPunchHelp", "FirstTimeClicked", "CanShowCamHelp", "JumpHelp"}) prefs().SetInt(key, 3);
  LoadIntro();
  EXPECT_EQ(Controls(), (std::vector<bool>{false, false, false, false, false, false, true}));
  EXPECT_TRUE(Shown("BlackImg"));
  for (const char* key : {"CanShowPunchHelp", "FirstTimeClicked", "CanShowCamHelp", "JumpHelp"})
    EXPECT_EQ(Int(key), 0) << key;
  // Stands in for the player's first touch. The intro answers on the next frame and moves the
  // value on to 2.
  prefs().SetInt("FirstTimeClicked", 1);
  w.Frames(1);
  for (const char* shown : {"HealthImg", "Joystick"}) EXPECT_TRUE(Shown(shown)) << shown;
  for (const char* hidden : {"Kick", "Punch", "Jump", "HelpImg", "MoveForwardHelp"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_FALSE(Shown("BlackImg"));
  EXPECT_EQ(Int("FirstTimeClicked"), 2);
}

TEST_F(IntroLessons, ThePunchLessonComesTwoSecondsAfterTheFirstAttackAndEndsAtTheFirstBlow) {
  LoadIntro();
  prefs().SetInt("CanShowPunchHelp", 1);
  // The checks at 1.9 and 2.1 seconds bracket the two-second delay.
  w.Seconds(1.9);
  EXPECT_FALSE(Shown("HelpImg2"));
  w.Seconds(0.2);
  EXPECT_TRUE(Shown("HelpImg2"));
  EXPECT_TRUE(Shown("Arrow1"));
  EXPECT_TRUE(Shown("Punch"));
  EXPECT_TRUE(Shown("Kick"));
  EXPECT_FALSE(Shown("Joystick"));
  EXPECT_EQ(TimeScale(), 1.f) << "the level keeps running";
  // Click also asserts that the button is visible, so the lesson must be offering its own way out.
  Click("Punch");
  w.Frames(1);
  EXPECT_FALSE(Shown("HelpImg2"));
  EXPECT_FALSE(Shown("Arrow1"));
  EXPECT_FALSE(Shown("Jump"));
  EXPECT_TRUE(Shown("Joystick"));
  EXPECT_EQ(Int("CanShowPunchHelp"), 4);
}

TEST_F(IntroLessons, TheSecondEnemyComesOnceTheFirstIsDefeatedAndThenTheDrumsRoll) {
  LoadIntro();
  w.Frames(2);
  EXPECT_FALSE(Shown("Thug2"));
  // Only the controller is destroyed and the enemy object stays, so the intro must be watching the
  // component.
  w.world().Destroy(*Get("Thug1").GetComponent("EnemyController"));
  w.Frames(2);
  EXPECT_TRUE(Shown("Thug2"));
  // Thug2 was built without a controller, so it counts as defeated as soon as it appears and the
  // drums start within the same two frames.
  EXPECT_TRUE(Get("Drums").GetComponent<eng::Animator>()->enabled()) << "the second enemy has no controller either";
}

TEST_F(IntroLessons, WellDoneRecentresTurnsTheFinalCameraHidesTheControlsAndEndsTheLevel) {
  LoadIntro();
  prefs().SetInt("FirstTimeClicked", 1);
  w.Frames(1);
  // InputVector is static and outlives the scene, so it is set to a push to the right to make the
  // recentring visible.
  NewTouch::InputVector = {1, 0, 0};
  Get("HudCanvas").SendMessage("CallWellDone");
  EXPECT_EQ(NewTouch::InputVector, glm::vec3(0.f));
  EXPECT_EQ(Controls(), std::vector<bool>(kControls.size(), false));
  const glm::vec3 e = eng::Euler::FromQuat(Get("FinalCam").transform().localRotation());
  // 180 and -180 degrees are the same turn, and the conversion from a quaternion may give either.
  EXPECT_NEAR(std::abs(e.y), 180.f, 1e-3f);
  w.Seconds(1.9);
  EXPECT_EQ(w.engine().scenes().GetActiveScene().name, "IntroLevel");
  w.Seconds(0.2);
  EXPECT_EQ(w.engine().scenes().GetActiveScene().name, "LevelComplete");
}

TEST_F(IntroLessons, TheCameraAndJumpLessons) {
  LoadIntro();
  intro().ShowCamHelp();
  EXPECT_TRUE(Shown("HelpImg3"));
  EXPECT_TRUE(Shown("handForCam"));
  EXPECT_FALSE(Shown("Joystick"));
  // The jump overlay is switched on by hand, so JumpFunction has something to close without
  // playing up to that lesson.
  Get("HelpImg4").SetActive(true);
  Get("Arrow3").SetActive(true);
  intro().JumpFunction();
  EXPECT_FALSE(Shown("HelpImg4"));
  EXPECT_FALSE(Shown("Arrow3"));
  EXPECT_FALSE(Shown("BlackImg"));
  EXPECT_TRUE(Shown("Jump"));
}

class Level1PopUps : public hudtest::HudScene {
 protected:
  PopUpManager& popups() { return *Get("HudCanvas").GetComponent<PopUpManager>(); }
};

TEST_F(Level1PopUps, TheMapPopUpAndItsBackButton) {
  Load("Level1");
  popups().ShowMap();
  for (const char* o : {"BlackImg", "Level1PopUp4", "Level1Arrow3", "MapObj1", "DestObj"}) EXPECT_TRUE(Shown(o)) << o;
  EXPECT_FALSE(Shown("MiniMap"));
  EXPECT_FALSE(Shown("Punch"));
  // Pressing the button found inside the pop-up tests the prefab's own wiring, not just the
  // handler behind it.
  Get("Level1PopUp4").GetComponentInChildren<eng::Button>()->Press();
  EXPECT_FALSE(Shown("Level1PopUp4"));
  EXPECT_FALSE(Shown("Level1Arrow3"));
  EXPECT_FALSE(Shown("BlackImg"));
  EXPECT_TRUE(Shown("Punch"));
  EXPECT_TRUE(Shown("MiniMap"));
  EXPECT_EQ(Int("ShowingLiftIcon"), 7);
}

// Runs the same steps in two scenes: "Back" closes the notice in "Level1" and leaves it open in
// "Level2".
TEST_F(Level1PopUps, TheFirstNoticeClosesWithoutTheMapAndBackDoesNothingOutsideLevel1) {
  for (const char* scene : {"Level1", "Level2"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    Get("Level1PopUp1").SetActive(true);
    popups().ButtonActions("Back");
    EXPECT_EQ(Shown("Level1PopUp1"), std::string(scene) != "Level1");
    if (std::string(scene) == "Level1") {
      // Closing this first notice brings the fighting controls back but not the mini-map, unlike
      // closing the map pop-up.
      EXPECT_FALSE(Shown("MiniMap"));
      EXPECT_TRUE(Shown("Punch"));
    }
  }
}

// The throw button takes the place of the lift button while the pop-up is open, and the mini-map
// is hidden.
TEST_F(Level1PopUps, TheThrowIconPopUpShowsTheThrowButton) {
  Load("Level1");
  popups().ShowingThrowIcon();
  for (const char* o : {"BlackImg", "Level1PopUp3", "Level1Arrow2", "Throw"}) EXPECT_TRUE(Shown(o)) << o;
  EXPECT_FALSE(Shown("LiftUp"));
  EXPECT_FALSE(Shown("MiniMap"));
}

}  // namespace
