// The classic and services main menus and the menu decoration's trigger sound.

#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Os.h"
#include "sdk/Services.h"
#include "sdk/gamesservices/StandInGamesServices.h"
#include "sdk/native/StandInNative.h"
#include "state/MenuCollisonCheck.h"
#include "state/MenuScript.h"

using nlohmann::json;

namespace {

// The quit panel is hidden by moving it this far to the side, not by deactivating it, so tests
// read its x position: 0 means shown.
constexpr float kHiddenX = -15000.f;

// Sets up a menu scene with a sound object, an inactive Play button, a quit panel parked off
// screen and a MenuScript that refers to the last two by id. The scenes it can lead to are empty,
// since the tests look only at which one becomes active.
class ClassicMenu : public ::testing::Test {
 protected:
  ClassicMenu() : s({"Menu", "charSel", "AllPopUpScene", "Settings"}) {
    eng::InstallTweens(s.w.engine());
    eng::InstallRender(s.w.engine());
    sdk::InstallServices(s.w.engine());
    s.Switches(1, 1);
    for (const char* n : {"charSel", "AllPopUpScene", "Settings"}) s.w.WriteScene(n, json::array());
    s.w.WriteScene(
        "Menu",
        json::array(
            {skytest::SoundObject({{"clickSound", "clickSound"}}),
             {{"id", "play"}, {"name", "Play"}, {"active", false}},
             {{"id", "quit"}, {"name", "Quit"}, {"transform", {{"position", {kHiddenX, 0, 0}}}}},
             {{"name", "Menu"},
              {"components", {{{"type", "MenuScript"}, {"fields", {{"NextBtn", "#play"}, {"QuitObj", "#quit"}}}}}}}}));
  }
  void Load() {
    ASSERT_TRUE(s.w.Load("Menu")) << s.w.engine().scenes().lastError();
    s.w.Frames(1);
  }
  // Looked up anew on each call, because some tests load the menu several times and a kept
  // reference would belong to an earlier load.
  MenuScript& menu() { return *s.w.world().Find("Menu")->GetComponent<MenuScript>(); }
  float QuitX() { return s.w.world().Find("Quit")->transform().localPosition().x; }
  // Press and release get a frame each. Without the release the key would stay down and the next
  // call would not count as a new press.
  void BackKey() {
    s.w.engine().input().FeedKey(eng::KeyCode::Escape, true);
    s.w.Frames(1);
    s.w.engine().input().FeedKey(eng::KeyCode::Escape, false);
    s.w.Frames(1);
  }
  std::string Active() { return s.w.engine().scenes().GetActiveScene().name; }
  sdk::native::StandInNative& native() {
    return dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(s.w.engine())->native());
  }
  sdk::gamesservices::StandInGamesServices& games() {
    return dynamic_cast<sdk::gamesservices::StandInGamesServices&>(sdk::Services::Of(s.w.engine())->gamesServices());
  }
  skytest::SoundWorld s;
};

TEST_F(ClassicMenu, PlayButtonStaysHiddenForFiveSecondsThenPopsIn) {
  Load();
  // Still short of 5 s even with the frame that Load ran. FindAny is used because the button is
  // inactive at this point.
  s.w.Seconds(4.9);
  EXPECT_FALSE(s.w.world().FindAny("Play")->activeSelf());
  // Just past 5 s, early enough to catch the button while it is still larger than its final size.
  // The 0.4 s below let the scaling finish.
  s.w.Seconds(0.15);
  auto* play = s.w.world().Find("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_GT(play->transform().localScale().x, 1.f) << "scaled from 1.25 down to its size";
  s.w.Seconds(0.4);
  EXPECT_FLOAT_EQ(play->transform().localScale().x, 1.f);
}

TEST_F(ClassicMenu, CreatesTheOwnershipKeysOnceAndResetsTheFrameRateKey) {
  // Both values are planted before the menu runs: the ownership of character 4 must survive, while
  // the 55 must give way to a measured rate.
  s.prefs().SetInt("Player4Buyed", 1);
  s.prefs().SetFloat("TotalFps", 55.f);
  Load();
  for (int i = 1; i <= 9; ++i) {
    const std::string key = "Player" + std::to_string(i) + "Buyed";
    EXPECT_TRUE(s.prefs().HasKey(key)) << key;
    // The conditional applies to the whole or-expression, so characters 1 and 4 expect 1 and the
    // other seven expect 0.
    EXPECT_EQ(s.prefs().GetInt(key), i == 1 || i == 4 ? 1 : 0) << key;
  }
  EXPECT_EQ(s.prefs().GetInt("IsIntroDone"), 0);
  EXPECT_TRUE(s.prefs().HasKey("TotalScore"));
  s.w.Seconds(1.0);
  EXPECT_NEAR(MenuScript::fps, 60.f, 0.5f);
  EXPECT_FLOAT_EQ(s.prefs().GetFloat("TotalFps"), MenuScript::fps);
}

// The first play reaches the intro level without the character selection, so the menu selects the
// owned character 1 on a fresh install; a character the player chose stays chosen.
TEST_F(ClassicMenu, SelectsCharacterOneOnlyWhenNoneIsChosen) {
  // A stored 0 stands for a missing key. The key is deleted in each round because the menu itself
  // writes it during the first.
  for (const auto& [stored, expected] : {std::pair{0, 1}, std::pair{7, 7}}) {
    SCOPED_TRACE(stored);
    s.prefs().DeleteKey("SelectedChar");
    if (stored != 0) s.prefs().SetInt("SelectedChar", stored);
    Load();
    EXPECT_EQ(s.prefs().GetInt("SelectedChar"), expected);
  }
}

TEST_F(ClassicMenu, BackKeyTogglesTheQuitPanelAndNoOnlyHidesIt) {
  Load();
  BackKey();
  EXPECT_FLOAT_EQ(QuitX(), 0.f);
  BackKey();
  EXPECT_FLOAT_EQ(QuitX(), kHiddenX);
  BackKey();
  // "No" moves the panel away but leaves the toggle flag set. The next press therefore clears the
  // flag with nothing to see, and the one after that shows the panel again.
  menu().MenuButtonAction("No");
  EXPECT_FLOAT_EQ(QuitX(), kHiddenX);
  BackKey();
  EXPECT_FLOAT_EQ(QuitX(), kHiddenX) << "the flag was still set, so this press only clears it";
  BackKey();
  EXPECT_FLOAT_EQ(QuitX(), 0.f);
  menu().MenuButtonAction("No");
  // Called on top of "No", it brings the flag back in step with the hidden panel, so a single
  // press is enough to show it.
  menu().CallQuit();
  BackKey();
  EXPECT_FLOAT_EQ(QuitX(), 0.f) << "with CallQuit bound to No the next press shows it again";
}

TEST_F(ClassicMenu, PlayGoesToThePopUpsBeforeTheIntroAndToCharacterSelectionAfter) {
  struct Case {
    int intro;
    const char* target;
  };
  // Only 0 counts as the intro not being done. The 3 and the -1 show that any other value, even a
  // negative one, leads to character selection.
  for (const Case& c : {Case{0, "AllPopUpScene"}, Case{1, "charSel"}, Case{3, "charSel"}, Case{-1, "charSel"}}) {
    SCOPED_TRACE(c.intro);
    s.prefs().SetInt("IsIntroDone", c.intro);
    Load();
    // Drops what was played while loading, so the list below holds the button's click alone.
    s.audio().ClearPlayLog();
    menu().MenuButtonAction("Play");
    s.w.Frames(1);
    EXPECT_EQ(Active(), c.target);
    EXPECT_EQ(s.Played(true), std::vector<std::string>{"clickSound"});
  }
}

TEST_F(ClassicMenu, OtherButtons) {
  Load();
  menu().MenuButtonAction("Moregames");
  EXPECT_EQ(native().storePages().size(), 1u);
  EXPECT_EQ(s.w.engine().GetSystem<eng::Os>()->openedUrls(), native().storePages()) << "and on to the desktop";
  menu().MenuButtonAction("Achievement");
  menu().MenuButtonAction("Leaderboard");
  // Three buttons have been pressed by now, but just two plays are expected.
  EXPECT_EQ(s.Played(true).size(), 2u);
  menu().MenuButtonAction("Settings");
  s.w.Frames(1);
  EXPECT_EQ(Active(), "Settings");
}

TEST_F(ClassicMenu, SetUpKeepsTheScreenAwake) {
  EXPECT_FALSE(native().keepScreenAwake());
  Load();
  EXPECT_TRUE(native().keepScreenAwake());
}

TEST_F(ClassicMenu, YesQuitsThroughTheNativeLibrary) {
  Load();
  menu().MenuButtonAction("No");
  // Checked before "Yes" so that the count of 1 below belongs to that button.
  EXPECT_EQ(native().quits(), 0);
  menu().MenuButtonAction("Yes");
  EXPECT_EQ(native().quits(), 1);
  EXPECT_TRUE(s.w.engine().quitRequested());
}

TEST_F(ClassicMenu, SignInAndOutGoToTheGamesServices) {
  Load();
  menu().MenuButtonAction("SignIn");
  EXPECT_FALSE(games().IsSignedIn()) << "the answer comes with a later frame";
  s.w.Frames(1);
  EXPECT_TRUE(games().IsSignedIn());
  menu().MenuButtonAction("SignOut");
  EXPECT_FALSE(games().IsSignedIn());
  // Signing out takes effect at once, yet it leaves a delayed call to this method pending.
  EXPECT_TRUE(menu().IsInvoking("waitAndCheckImage"));
}

TEST_F(ClassicMenu, AchievementsAndLeaderboardSignInFirstThenOpenTheirScreens) {
  Load();
  // The refused round comes first, while no player is signed in. After the accepted one the player
  // stays signed in, so the leaderboard opens without waiting for another frame.
  games().setSignInAccepted(false);
  menu().MenuButtonAction("Achievement");
  s.w.Frames(1);
  EXPECT_TRUE(games().screensShown().empty()) << "a refused sign-in opens nothing";
  games().setSignInAccepted(true);
  menu().MenuButtonAction("Achievement");
  s.w.Frames(1);
  menu().MenuButtonAction("Leaderboard");
  EXPECT_EQ(games().screensShown(), (std::vector<std::string>{"achievements", "leaderboards"}));
}

// Sets up the other menu, with a sound object and a NewMenu component. Unlike ClassicMenu it
// installs no services and does not call Switches, so the tests see what the menu does by itself
// on first use.
class ServicesMenu : public ::testing::Test {
 protected:
  ServicesMenu() : s({"MenuNew", "CharSel", "Settings"}) {
    for (const char* n : {"CharSel", "Settings"}) s.w.WriteScene(n, json::array());
    s.w.WriteScene("MenuNew", json::array({skytest::SoundObject({{"clickSound", "clickSound"}, {"BgSound", "BgSound"}}),
                                           {{"name", "Menu"}, {"components", {{{"type", "NewMenu"}}}}}}));
  }
  void Load() {
    ASSERT_TRUE(s.w.Load("MenuNew")) << s.w.engine().scenes().lastError();
    s.w.Frames(1);
  }
  // Reaches the component by method name, so the test does not need its type.
  void Press(const char* b) { s.w.world().Find("Menu")->SendMessage("ButtonActions", std::string(b)); }
  std::string Active() { return s.w.engine().scenes().GetActiveScene().name; }
  skytest::SoundWorld s;
};

TEST_F(ServicesMenu, SetUpCreatesTheSwitchesAndStartsTheMusicWithoutAHub) {
  Load();
  // The fixture wrote neither key, so both values come from the menu's own set-up.
  EXPECT_EQ(s.prefs().GetInt("MusicBool"), 1);
  EXPECT_EQ(s.prefs().GetInt("SoundBool"), 1);
  EXPECT_EQ(s.Played(false), std::vector<std::string>{"BgSound"}) << "absent at creation, so only the set-up plays";
}

TEST_F(ServicesMenu, PlayLeavesHalfASecondLaterAndSettingsAtOnce) {
  struct Case {
    const char* button;
    double wait;
    const char* target;
  };
  // Play is checked on both sides of its delay: at 0.45 s the menu is still active, at 0.55 s the
  // target is. Settings has no wait, so the middle check is skipped and 0.1 s is enough.
  for (const Case& c : {Case{"Play", 0.5, "CharSel"}, Case{"Settings", 0.0, "Settings"}}) {
    SCOPED_TRACE(c.button);
    Load();
    s.audio().ClearPlayLog();
    Press(c.button);
    EXPECT_EQ(s.Played(true), std::vector<std::string>{"clickSound"});
    if (c.wait > 0) {
      s.w.Seconds(c.wait - 0.05);
      EXPECT_EQ(Active(), "MenuNew");
    }
    s.w.Seconds(0.1);
    EXPECT_EQ(Active(), c.target);
  }
}

TEST_F(ServicesMenu, AchievementsLeaderboardAndMoreGamesOnlyClick) {
  Load();
  s.audio().ClearPlayLog();
  // "Nothing" is not a known button and makes no sound, so four presses give three clicks.
  for (const char* b : {"Ach", "Ldb", "MoreGames", "Nothing"}) Press(b);
  // Longer than the half second that Play waits, so a delayed scene change would show up by now.
  s.w.Seconds(1);
  EXPECT_EQ(s.Played(true).size(), 3u);
  EXPECT_EQ(Active(), "MenuNew");
}

TEST(MenuCollison, OnlyTheSoundCheckerPlaysTheMenuHit) {
  // Both visitors are built alike except for their name, so the name alone must decide whether the
  // sound plays.
  for (const char* visitor : {"SoundChecker", "Decoration"}) {
    SCOPED_TRACE(visitor);
    skytest::SoundWorld s;
    eng::InstallPhysics(s.w.engine());
    s.Switches(1, 1);
    s.w.WriteScene(
        "Main",
        json::array(
            {skytest::SoundObject({{"MenuHitSound", "MenuHitSound"}}),
             {{"name", "Gate"},
              {"components",
               {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}}, {{"type", "MenuCollisonCheck"}}}}},
             {{"name", visitor},
              {"transform", {{"position", {5, 0, 0}}}},
              {"components",
               {{{"type", "BoxCollider"}},
                {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}}}}}}));
    ASSERT_TRUE(s.w.Load("Main")) << s.w.engine().scenes().lastError();
    s.w.Frames(2);
    // The visitor starts 5 units away and is moved onto the gate once both are set up, so the
    // contact begins during the test. Being kinematic and without gravity, it stays where it is
    // put.
    s.w.world().Find(visitor)->transform().setPosition({0, 0, 0});
    s.w.Frames(3);
    const bool hit = std::string(visitor) == "SoundChecker";
    EXPECT_EQ(s.Played(true), hit ? std::vector<std::string>{"MenuHitSound"} : std::vector<std::string>{});
  }
}

}  // namespace
