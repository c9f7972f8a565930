// The in-level HUD on the shipped prefab: the hint protocol and the "Level1" hint chain in game time,
// the back key over hints and the pause panel, the pause buttons, the action buttons and the bars.

#include "HudTestSupport.h"
#include "engine/anim/Animator.h"
#include "sdk/Services.h"
#include "sdk/native/StandInNative.h"
#include "services/ServerDataHandler.h"

using hudtest::json;

namespace {

class Hud : public hudtest::HudScene {};

// The lock-out is counted in game time, so it cannot begin to run out while the hint is open.
// After the close the pause is still locked at 0.15 s and free at 0.25 s.
TEST_F(Hud, AHintFreezesTheLevelAndThePauseStaysLockedUntilAFifthOfASecondAfterItCloses) {
  Load();
  // Set to 1 first, so that the 0 below is known to come from the hint.
  prefs().SetInt("CanShowPause", 1);
  tasks().ShowMapHelp();
  EXPECT_TRUE(Shown("MapHelp"));
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_EQ(Int("CanShowPause"), 0);
  w.Seconds(3.0);
  EXPECT_EQ(Int("CanShowPause"), 0) << "frozen: nothing moves on";
  Click("MapClose");
  EXPECT_FALSE(Shown("MapHelp"));
  EXPECT_EQ(TimeScale(), 1.f);
  w.Seconds(0.15);
  EXPECT_EQ(Int("CanShowPause"), 0);
  w.Seconds(0.1);
  EXPECT_EQ(Int("CanShowPause"), 1);
}

// The missing panel has to be noticed before the freeze and the pause lock, since without a panel
// there would be no close button to undo them.
TEST_F(Hud, AnUnwiredHintIsSkippedWithoutFreezingTheLevel) {
  Load();
  prefs().SetInt("CanShowPause", 1);
  tasks().MapHelp = nullptr;
  tasks().ShowMapHelp();
  EXPECT_EQ(TimeScale(), 1.f);
  EXPECT_EQ(Int("CanShowPause"), 1);
}

TEST_F(Hud, Level1ChainsItsHintsInGameTimeHoweverLongEachStaysOpen) {
  // ShowTask opens the task panel with the level; no button is pressed for it.
  Load("Level1", json::array({herotest::Comp("TaskManager", {{"ShowTask", true}})}));
  EXPECT_TRUE(Shown("TaskPanel"));
  EXPECT_TRUE(Shown("BlackImg"));
  EXPECT_FALSE(Shown("Punch")) << "the controls hide behind the task panel";
  EXPECT_FALSE(Shown("MiniMap"));
  EXPECT_EQ(Int("CanShowPause"), 0);
  EXPECT_EQ(TimeScale(), 1.f) << "the level runs behind the task panel";

  Click("TaskClose");
  EXPECT_TRUE(Shown("Punch"));
  EXPECT_FALSE(Shown("BlackImg"));
  // The delay counts from the closing of the task panel: not yet at 0.7 s, open by 0.9 s.
  w.Seconds(0.7);
  EXPECT_FALSE(Shown("StartingHelp"));
  w.Seconds(0.2);
  ASSERT_TRUE(Shown("StartingHelp")) << "0.8 s after the task panel closed";
  EXPECT_FALSE(Shown("MiniMap"));
  EXPECT_EQ(TimeScale(), 0.f);

  w.Seconds(10.0);  // the player reads for a while: frozen, so nothing follows
  EXPECT_FALSE(Shown("MapHelp"));
  Click("StartingClose");
  EXPECT_TRUE(Shown("MiniMap"));
  // The map hint follows about 1.5 s after the starting hint closes, so it is still absent at 1.4
  // s and there at 1.6 s.
  w.Seconds(1.4);
  EXPECT_FALSE(Shown("MapHelp"));
  w.Seconds(0.2);
  ASSERT_TRUE(Shown("MapHelp"));

  w.Seconds(20.0);
  EXPECT_FALSE(Shown("KeyHelp2")) << "held back while the map hint freezes the level";
  Click("MapClose");
  w.Seconds(0.9);
  EXPECT_FALSE(Shown("KeyHelp2"));
  w.Seconds(0.2);
  EXPECT_TRUE(Shown("KeyHelp2")) << "1 s of game time after the map hint closed";
}

TEST_F(Hud, Level1FightKeyAndHomeHints) {
  Load("Level1");
  prefs().SetInt("CanShowPunchHelp", 1);  // an enemy attacked
  // The fight hint comes about half a second after the preference is set.
  w.Seconds(0.4);
  EXPECT_FALSE(Shown("FightHelp"));
  w.Seconds(0.2);
  EXPECT_TRUE(Shown("FightHelp"));
  EXPECT_EQ(TimeScale(), 1.f) << "the fight hint does not pause";
  Click("Kick");
  w.Frames(1);
  EXPECT_FALSE(Shown("FightHelp")) << "gone at the first punch or kick";

  // The rules reveal the key the task manager watches: the first key hint 2 s later.
  tasks().FinalCollectableKeyObject = &Get("KeyPanel");  // any object standing for the key
  // Activating the watched object is what starts the 2 s wait; until then the key hint has no
  // reason to appear.
  Get("KeyPanel").SetActive(true);
  w.Seconds(1.9);
  EXPECT_FALSE(Shown("KeyHelp1"));
  w.Seconds(0.2);
  EXPECT_TRUE(Shown("KeyHelp1"));
  // The hint has to be closed before the next step, so that the home hint is tested on its own.
  Click("keyHelp1");

  prefs().SetInt("TempForKeyPopup", 1);  // the hero collected the key
  w.Frames(1);
  EXPECT_TRUE(Shown("Homehelp"));
  EXPECT_EQ(TimeScale(), 0.f);
  Click("HomeClose");
  // One more frame lets the script look at the preference again. Had it stayed at 1, the home hint
  // would be due once more.
  w.Frames(1);
  EXPECT_FALSE(Shown("Homehelp")) << "closed for good once the key moved on to 2";
  EXPECT_EQ(Int("TempForKeyPopup"), 2);
  EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(Hud, OnLevel2TheTaskButtonHintFollowsOnlyTheFirstClosingOfTheTaskPanel) {
  Load("Level2");
  // The second round repeats the same clicks and waits but expects no hint, so the script must
  // remember that it was shown.
  for (bool first : {true, false}) {
    SCOPED_TRACE(first);
    Click("ShowTask");
    EXPECT_TRUE(Shown("TaskPanel"));
    EXPECT_FALSE(Shown("MiniMap"));
    // Opened by its button, the panel freezes the level; opened at level start, as in the Level1
    // chain, it does not.
    EXPECT_EQ(TimeScale(), 0.f);
    Click("TaskClose");
    EXPECT_TRUE(Shown("MiniMap"));
    // The hint is due about 2.5 s after the close, between the checks at 2.4 s and 2.6 s.
    w.Seconds(2.4);
    EXPECT_FALSE(Shown("TaskBtnPopup"));
    w.Seconds(0.2);
    EXPECT_EQ(Shown("TaskBtnPopup"), first);
    // The hint is closed so that the second round starts with nothing open.
    if (first) Click("TaskBtnClose");
  }
}

TEST_F(Hud, OnLevel1EveryClosingOfTheTaskPanelBringsTheStartingHintAgain) {
  Load("Level1");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Click("ShowTask");
    Click("TaskClose");
    // Just past the 0.8 s after which the starting hint is due.
    w.Seconds(0.9);
    ASSERT_TRUE(Shown("StartingHelp"));
    tasks().CloseHint(tasks().StartingHelpObj);
    tasks().MakeMapTrue();
  }
}

TEST_F(Hud, TheBackKeyClosesOneHintThenHeldOnOpensThePauseWhichFreezesHalfASecondLater) {
  Load();
  prefs().SetInt("CanShowPause", 1);
  // Two hints are opened on purpose, to see which one the key takes first and that it takes just
  // one.
  tasks().ShowkeyHelp();
  tasks().ShowMapHelp();
  // The key goes down once and stays down until it is released further on. Hints react only to the
  // moment it goes down, the pause to the key being held, which is why the pause opens by itself
  // once the lock-out has passed.
  Key(eng::KeyCode::Escape, true);
  w.Frames(1);
  EXPECT_FALSE(Shown("MapHelp")) << "the top-most hint";
  EXPECT_TRUE(Shown("KeyHelp1")) << "one panel per press";
  EXPECT_FALSE(Shown("PauseObj"));
  w.Seconds(0.15);
  EXPECT_FALSE(Shown("PauseObj")) << "locked for 0.2 s of game time";
  w.Seconds(0.1);
  ASSERT_TRUE(Shown("PauseObj"));
  EXPECT_EQ(TimeScale(), 1.f) << "the level runs on for the lock-out";
  Key(eng::KeyCode::Escape, false);
  // Measured from the close of the hint, the pause opens at about 0.2 s and the freeze is due at
  // about 0.7 s. The checks fall at about 0.6 and 0.8 s.
  w.Seconds(0.35);
  EXPECT_EQ(TimeScale(), 1.f);
  w.Seconds(0.2);
  EXPECT_EQ(TimeScale(), 0.f) << "frozen half a second after the panel opened";
  EXPECT_TRUE(Shown("PauseObj"));
  EXPECT_TRUE(Shown("KeyHelp1")) << "a press reaches the hints only when it goes down";
}

TEST_F(Hud, HoldingTheBackKeyTogglesThePauseEveryHalfSecond) {
  Load();
  prefs().SetInt("CanShowPause", 1);
  Key(eng::KeyCode::Escape, true);
  w.Frames(1);
  EXPECT_TRUE(Shown("PauseObj"));
  // The panel opens at once, is still open at 0.45 s, closed by 0.55 s and open again by 1.05 s:
  // one change for each half second the key is held.
  w.Seconds(0.45);
  EXPECT_TRUE(Shown("PauseObj"));
  w.Seconds(0.1);
  EXPECT_FALSE(Shown("PauseObj")) << "the freeze at 0.5 s ends the lock-out; the held key closes it";
  EXPECT_EQ(TimeScale(), 1.f);
  w.Seconds(0.5);
  EXPECT_TRUE(Shown("PauseObj"));
}

TEST_F(Hud, ThePauseButtons) {
  w.assets().WriteJson("scenes/build.json",
                       {{"scenes", {"Level1", "Level2", "Level5", "IntroLevel", "Main", "MenuNew"}},
                        {"settings", {{"StoreSearchPage", "https://store.test/pub"}}}});
  // The list is read again because the file has just been replaced; it must name the scenes that
  // the buttons load.
  w.engine().scenes().LoadBuildList();
  // The more-games button needs these two components in the scene, since the publisher's name
  // comes from the server data.
  const json services = {herotest::Comp("PluginManager"), herotest::Comp("ServerDataHandler")};
  const json hub = json::array({herotest::Obj("PluginManager", {0, 0, 0}, services)});
  struct Case {
    const char* button;
    const char* scene;  // loaded at the end of the frame; empty for none
    // Whether the pause panel is still shown right after the click, before the frame that changes
    // the scene.
    bool panel;
  };
  for (const Case& c : {Case{"PauseClose", "", false}, Case{"PauseHome", "MenuNew", true},
                        Case{"PauseRetry", "Level2", true}, Case{"PauseMoreGames", "", true}}) {
    SCOPED_TRACE(c.button);
    Load("Level2", json::array(), hub);
    ServerDataHandler::Instance->CommonData.emplace().MoreGames = "KestrelGames";  // the publisher's search
    Get("PauseObj").SetActive(true);
    // The panel was switched on directly, so the freeze that normally goes with it is set by hand.
    w.engine().time().setTimeScale(0.f);
    Click(c.button);
    EXPECT_EQ(Shown("PauseObj"), c.panel);
    // Close, home and retry set the level running again, so that the next scene does not start
    // frozen. Only more games leaves the pause as it is.
    EXPECT_EQ(TimeScale(), std::string(c.button) == "PauseMoreGames" ? 0.f : 1.f);
    w.Frames(1);
    // Tests the first character, so an entry without a scene name skips the check.
    if (*c.scene) {
      EXPECT_EQ(w.engine().scenes().GetActiveScene().name, c.scene);
    }
  }
  auto& native = dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(w.engine())->native());
  // The list covers all four rounds, so a single entry also shows that the other three buttons
  // open no store page. Fatal because the next line indexes it.
  ASSERT_EQ(native.storePages().size(), 1u);
  EXPECT_EQ(native.storePages()[0], "https://play.google.com/store/search?q=pub:KestrelGames");
}

TEST_F(Hud, EveryThrowCostsFiveHealthEvenWithEmptyHands) {
  Load();
  prefs().SetInt("ShowingLiftIcon", 4);
  Get("Throw").SetActive(true);
  Click("Throw");
  EXPECT_FLOAT_EQ(hero().HealthOfThePlayer, 95.f);
  EXPECT_EQ(Int("ShowingLiftIcon"), 5);
  EXPECT_FALSE(Shown("Throw"));
  // The button hid itself after the first throw, so the second goes straight to the handler. It
  // costs another five, which makes 90.
  ui().ButtonActions("Throw");
  EXPECT_FLOAT_EQ(hero().HealthOfThePlayer, 90.f);
  prefs().SetInt("TempForLiftingObj", 1);
  // The reset is due a second after the throw and the wait runs just past it.
  w.Seconds(1.05);
  EXPECT_EQ(Int("TempForLiftingObj"), 0) << "MakeTempTrue a second after the throw";
}

TEST_F(Hud, TheHealthBarFillsWithTheHerosHealth) {
  Load();
  // The bar shows health divided by 100 and stops at full: 37 gives 0.37, and 130 gives 1, not
  // 1.3.
  for (const auto& [health, fill] : std::vector<std::pair<float, float>>{{0, 0}, {37, 0.37f}, {100, 1}, {130, 1}}) {
    SCOPED_TRACE(health);
    hero().HealthOfThePlayer = health;
    w.Frames(1);
    EXPECT_NEAR(Get("HealthBar").GetComponent<eng::Image>()->fillAmount(), fill, 1e-5f);
  }
}

TEST_F(Hud, ThePowerMeterFollowsPunchValue) {
  Load();
  // Same scale as the health bar: 40 gives 0.4, and 160 stays at 1.
  for (const auto& [value, fill] : std::vector<std::pair<int, float>>{{0, 0}, {40, 0.4f}, {100, 1}, {160, 1}}) {
    prefs().SetInt("PunchValue", value);
    w.Frames(1);
    EXPECT_NEAR(Get("SuperPowerImg").GetComponent<eng::Image>()->fillAmount(), fill, 1e-5f) << value;
  }
}

TEST_F(Hud, PunchAtExactly100FiresTheSuperPowerAndBelowItPunches) {
  struct Case {
    int meter;
    const char* state;
  };
  // 99 and 100 are the values on either side of the threshold.
  for (const Case& c : {Case{99, "Punch1"}, Case{100, "SuperPower"}}) {
    SCOPED_TRACE(c.meter);
    Load();
    w.Seconds(0.6);
    prefs().SetInt("PunchValue", c.meter);
    Click("Punch");
    w.Seconds(0.3);
    EXPECT_EQ(Get("Player").GetComponent<eng::Animator>()->GetCurrentAnimatorStateInfo(0).name, c.state);
    // The super power spends the whole meter, while a plain punch leaves the 99 untouched.
    EXPECT_EQ(Int("PunchValue"), c.meter == 100 ? 0 : c.meter);
  }
}

TEST_F(Hud, HoldingAPropSilencesPunchKickAndJumpAndSwapsLiftForThrow) {
  Load();
  prefs().SetInt("CanLift", 1);
  w.Frames(1);
  EXPECT_TRUE(Shown("LiftUp"));
  EXPECT_FALSE(Shown("Throw"));
  prefs().SetInt("LiftedTheObject", 1);
  prefs().SetInt("CanShowPunchHelp", 2);
  w.Frames(1);
  EXPECT_FALSE(Shown("LiftUp"));
  // The handler is called directly, so the presses are ignored by the handler itself and not
  // because a button is hidden.
  for (const char* b : {"Punch", "Kick", "Jump"}) ui().ButtonActions(b);
  // The value would have changed had a punch or kick been accepted, and the same goes for the jump
  // flag below.
  EXPECT_EQ(Int("CanShowPunchHelp"), 2);
  EXPECT_EQ(Int("IsJump"), 0);
  w.Seconds(0.95);
  EXPECT_FALSE(Shown("Throw"));
  w.Seconds(0.1);
  EXPECT_TRUE(Shown("Throw")) << "a second after the lift";
  prefs().SetInt("LiftedTheObject", 0);
  w.Frames(1);
  EXPECT_FALSE(Shown("Throw"));
  // With the prop gone the same button works again.
  Click("Jump");
  EXPECT_EQ(Int("IsJump"), 1);
}

TEST_F(Hud, TheLiftButtonAdvancesTheIntroAndMarksTheFirstLift) {
  prefs().SetInt("LiftAch", 0);
  Load();
  // The lift takes the intro from step 2 to 3, as the throw takes it from 4 to 5.
  prefs().SetInt("ShowingLiftIcon", 2);
  Get("LiftUp").SetActive(true);
  ui().ButtonActions("LiftUp");
  EXPECT_EQ(Int("ShowingLiftIcon"), 3);
  EXPECT_EQ(Int("LiftAch"), 1);
}

TEST_F(Hud, TheBackKeyClosesTheTaskPanelAndThePanelsInOrder) {
  Load("Level2", json::array({herotest::Comp("TaskManager", {{"ShowTask", true}})}));
  const std::vector<std::string> order = {"TaskPanel", "MapHelp",      "KeyHelp2",    "KeyHelp1",
                                          "Homehelp",  "TaskBtnPopup", "HealthPanel", "SuperPowerPanel"};
  // Starts at 1 because ShowTask has already opened the first panel of the list.
  for (size_t i = 1; i < order.size(); ++i) Get(order[i]).SetActive(true);
  for (size_t i = 0; i < order.size(); ++i) {
    // Each round releases the key again, since a panel closes only when the key goes down.
    Key(eng::KeyCode::Escape, true);
    w.Frames(1);
    Key(eng::KeyCode::Escape, false);
    w.Frames(1);
    // After press i everything up to i is closed and everything behind it still open. After the
    // third press, for instance, TaskPanel, MapHelp and KeyHelp2 are gone and the other five
    // remain.
    for (size_t j = 0; j < order.size(); ++j) EXPECT_EQ(Shown(order[j]), j > i) << "press " << i << ": " << order[j];
  }
  // The back key leaves the same values behind as the close buttons of these panels do.
  EXPECT_EQ(Int("TempForKeyPopup"), 2);
  EXPECT_EQ(Int("TempForSuperPowerPopup"), 1);
}

TEST_F(Hud, TheBackKeyOverTheTaskPanelClosesItWithoutOpeningThePause) {
  Load();
  prefs().SetInt("CanShowPause", 1);
  Click("ShowTask");
  Key(eng::KeyCode::Escape, true);
  w.Frames(1);
  // Released while the pause is still locked. Held on beyond the lock-out, the key would open the
  // pause, as the test with the two hints shows.
  Key(eng::KeyCode::Escape, false);
  w.Frames(1);
  EXPECT_FALSE(Shown("TaskPanel"));
  EXPECT_FALSE(Shown("PauseObj"));
  EXPECT_EQ(TimeScale(), 1.f);
  w.Seconds(0.25);
  EXPECT_EQ(Int("CanShowPause"), 1);
}

TEST_F(Hud, TheTaskKeyPressesTheTaskButton) {
  Load();
  // The results are those of a click on ShowTask: panel open, level frozen, mini map hidden.
  Key(eng::KeyCode::T, true);
  w.Frames(1);
  EXPECT_TRUE(Shown("TaskPanel"));
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_FALSE(Shown("MiniMap"));
}

}  // namespace

namespace {

TEST_F(Hud, EveryCloseButtonClosesItsPanelUnfreezesAndReleasesThePause) {
  struct Case {
    const char* button;
    const char* panel;
    bool controlsBack;  // the panels bring the controls back and hide the overlay; hints do not
    // The preference the button must set, or null where there is none to check.
    const char* key;
    int value;
  };
  const std::vector<Case> cases = {
      {"MapClose", "MapHelp", false, nullptr, 0},
      {"keyHelp1", "KeyHelp1", false, nullptr, 0},
      {"KeyHelp2", "KeyHelp2", false, nullptr, 0},
      {"HomeClose", "Homehelp", false, "TempForKeyPopup", 2},
      {"TaskBtnClose", "TaskBtnPopup", false, nullptr, 0},
      {"HealthClose", "HealthPanel", true, nullptr, 0},
      {"KeyClose", "KeyPanel", true, "TempForKeyPopup", 1},
      {"SuperPowerClose", "SuperPowerPanel", true, "TempForSuperPowerPopup", 1},
      {"Level5TaskClose", "Level5Task", true, nullptr, 0},
      {"TaskClose1", "TaskObj1", false, nullptr, 0},
      {"TaskClose2", "TaskObj2", false, nullptr, 0},
  };
  // Loaded once, so all the buttons are tried in the same running level, one after another.
  Load();
  for (const Case& c : cases) {
    // Hides the controls and the map and shows the overlay before each click, so that whatever is
    // back afterwards was brought back by this button and not left over from the one before.
    SCOPED_TRACE(c.button);
    tasks().SetControls(false, &tasks().MapObj);
    Get("BlackImg").SetActive(true);
    tasks().OpenHint(&Get(c.panel));
    Click(c.button);
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_EQ(TimeScale(), 1.f);
    // One flag decides all three checks: controls and map return together, and the overlay goes
    // exactly when they come back.
    EXPECT_EQ(Shown("Punch"), c.controlsBack);
    EXPECT_EQ(Shown("MiniMap"), c.controlsBack);
    EXPECT_EQ(Shown("BlackImg"), !c.controlsBack);
    if (c.key) {
      EXPECT_EQ(Int(c.key), c.value);
    }
    // Past the 0.2 s lock-out that follows each close.
    w.Seconds(0.25);
    EXPECT_EQ(Int("CanShowPause"), 1);
  }
}

}  // namespace
