// The game's own scenes played headless through the runner, in process: boot, the classic menu
// and its settings, the loading screen into a level, and the services menu and its settings.

#include <gtest/gtest.h>

#include "GameRun.h"
#include "engine/store/PrefStore.h"

using e2e::json;

namespace {

using Names = std::vector<std::string>;

TEST(Flow, FreshInstallGoesFromTheSplashToTheStoryAfterElevenSeconds) {
  e2e::GameRun g;
  ASSERT_EQ(g.Run({"--seconds", "11.5"}), 0);
  const auto trace = g.Trace();
  ASSERT_EQ(g.Names(), (Names{"SampleScene", "Splash", "story"}));
  EXPECT_NEAR(trace[2].at, 11.0, 0.05);
  const json s = g.Store();
  EXPECT_EQ(s["IsIntroDone"], 0);
  EXPECT_EQ(s["TotalScore"], 0);
  EXPECT_EQ(s["SoundBool"], 1);
  EXPECT_EQ(s["MusicBool"], 1);
  EXPECT_EQ(s["UnLockedLevels"], 1);
}

TEST(Flow, AfterTheIntroTheSplashGoesToTheMenu) {
  e2e::GameRun g;
  ASSERT_EQ(g.Run({"--seconds", "11.5", "--set-int", "IsIntroDone=1", "--set-int", "TotalScore=900", "--set-int",
                   "MusicBool=0", "--set-int", "UnLockedLevels=7"}),
            0);
  EXPECT_EQ(g.Names(), (Names{"SampleScene", "Splash", "Menu"}));
  const json s = g.Store();
  EXPECT_EQ(s["TotalScore"], 900);
  EXPECT_EQ(s["UnLockedLevels"], 7);
  EXPECT_EQ(s["MusicBool"], 1) << "the splash switches the music back on";
  EXPECT_EQ(s["Player1Buyed"], 1);
  EXPECT_EQ(s["Player9Buyed"], 0);
}

TEST(Flow, ClassicMenuToSettingsAndBackSwitchingTheSoundOff) {
  e2e::GameRun g;
  const json script = json::array({{{"at", 1.0}, {"press", "Settings"}},
                                   {{"at", 2.0}, {"press", "SoundBtn"}},
                                   {{"at", 3.0}, {"press", "BackBtn"}},
                                   {{"at", 5.5}, {"key", "Escape"}}});
  ASSERT_EQ(
      g.Run({"--scene", "Menu", "--seconds", "6", "--set-int", "SoundBool=1", "--set-int", "MusicBool=1"}, script), 0);
  EXPECT_EQ(g.Names(), (Names{"Menu", "Settings", "Menu"}));
  const json s = g.Store();
  EXPECT_EQ(s["SoundBool"], 0);
  EXPECT_EQ(s["MusicBool"], 1);
}

TEST(Flow, LoadingScreenLeadsIntoALevelWhichCanBeWon) {
  e2e::GameRun g;
  Loading::LevelToLoad = "Level3";
  const json script = json::array({{{"at", 6.0}, {"call", "Player/PlayerController.CallLevelComplete"}}});
  ASSERT_EQ(g.Run({"--scene", "Loading", "--seconds", "7"}, script), 0);
  const auto trace = g.Trace();
  EXPECT_EQ(g.Names(), (Names{"Loading", "Level3", "LevelComplete"}));
  ASSERT_GE(trace.size(), 2u);
  EXPECT_NEAR(trace[1].at, 4.9, 0.1);
}

// The settings faces: the face shown while a switch is on turns it off, and the face shown while it
// is off turns it on, so each press flips the switch the player sees.
TEST(Flow, ServicesMenuToItsSettingsFlippingBothSwitchesThenToCharacterSelection) {
  e2e::GameRun g;
  const json script = json::array({{{"at", 1.0}, {"press", "Settings"}},
                                   {{"at", 1.5}, {"press", "MusicOn"}},
                                   {{"at", 1.7}, {"press", "MusicOff"}},
                                   {{"at", 1.9}, {"press", "MusicOn"}},
                                   {{"at", 2.1}, {"press", "SoundOn"}},
                                   {{"at", 2.5}, {"press", "Back"}},
                                   {{"at", 4.0}, {"press", "Play"}}});
  ASSERT_EQ(g.Run({"--screens", "services", "--scene", "MenuNew", "--seconds", "5"}, script), 0);
  EXPECT_EQ(g.Names(), (Names{"MenuNew", "Settings", "MenuNew", "CharSel"}));
  const json s = g.Store();
  EXPECT_EQ(s["MusicBool"], 0) << "off, on, off";
  EXPECT_EQ(s["SoundBool"], 0);
}

// Every scene of the build that has a file loads with the game's classes, in both screen sets.
TEST(FlowScenes, EveryBuiltSceneLoadsInBothScreenSets) {
  for (const char* set : {"classic", "services"}) {
    skytest::TempDir data;
    eng::EngineOptions o;
    o.assetsDir = e2e::Assets();
    o.dataDir = data.path();
    o.screenSet = set;
    eng::Engine engine(o, RegisterGameTypes, eng::PrefStore::InMemory());
    InstallGameSystems(engine);
    engine.scenes().LoadBuildList();
    int loaded = 0;
    for (const auto& name : engine.scenes().buildList()) {
      if (!std::filesystem::exists(engine.scenes().SceneFile(name))) continue;
      SCOPED_TRACE(std::string(set) + " " + name);
      EXPECT_TRUE(engine.scenes().LoadNow(name)) << engine.scenes().lastError();
      engine.Frame(1.f / 60.f);
      ++loaded;
    }
    EXPECT_GE(loaded, 32);
  }
}

}  // namespace
