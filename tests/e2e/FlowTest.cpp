// The game's own scenes played headless through the runner, in process: boot, the classic menu
// and its settings, the loading screen into a level, and the services menu.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameTypes.h"
#include "engine/app/Runner.h"
#include "engine/store/PrefStore.h"
#include "state/Loading.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets";

bool SceneExists(const std::string& name) { return std::filesystem::exists(kAssets / "scenes" / (name + ".json")); }

struct Scene {
  double at;
  std::string name;
};

class Flow : public ::testing::Test {
 protected:
  ~Flow() override { Loading::LevelToLoad.clear(); }
  int Run(std::vector<std::string> extra, const json& script = json::array()) {
    std::vector<std::string> args = {"--headless",
                                     "--assets",
                                     kAssets.string(),
                                     "--data-dir",
                                     (dir.path() / "data").string(),
                                     "--input",
                                     dir.WriteJson("script.json", script).string(),
                                     "--dump-store",
                                     (dir.path() / "store.json").string(),
                                     "--trace-scenes",
                                     (dir.path() / "trace.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    eng::RunnerSetup setup;
    setup.registerTypes = RegisterGameTypes;
    setup.installSystems = InstallGameSystems;
    return eng::Runner::Main(args, setup);
  }
  std::vector<Scene> Trace() {
    std::ifstream in(dir.path() / "trace.txt");
    std::vector<Scene> out;
    for (Scene s; in >> s.at >> s.name;) out.push_back(s);
    return out;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& s : Trace()) out.push_back(s.name);
    return out;
  }
  json Store() {
    std::ifstream in(dir.path() / "store.json");
    return json::parse(in);
  }
  skytest::TempDir dir;
};

TEST_F(Flow, FreshInstallGoesFromTheSplashToTheStoryAfterElevenSeconds) {
  const bool story = SceneExists("story");
  const int rc = Run({"--seconds", "11.5"});
  const auto trace = Trace();
  ASSERT_GE(trace.size(), 1u);
  EXPECT_EQ(trace[0].name, "Splash");
  if (!story) {
    EXPECT_EQ(rc, 2) << "the story scene is not built yet; the run stops at its load";
    return;
  }
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(Names(), (std::vector<std::string>{"Splash", "story"}));
  EXPECT_NEAR(trace[1].at, 11.0, 0.05);
  const json s = Store();
  EXPECT_EQ(s["IsIntroDone"], 0);
  EXPECT_EQ(s["TotalScore"], 0);
  EXPECT_EQ(s["SoundBool"], 1);
  EXPECT_EQ(s["MusicBool"], 1);
}

TEST_F(Flow, AfterTheIntroTheSplashGoesToTheMenu) {
  ASSERT_EQ(Run({"--seconds", "11.5", "--set-int", "IsIntroDone=1", "--set-int", "TotalScore=900"}), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Splash", "Menu"}));
  const json s = Store();
  EXPECT_EQ(s["TotalScore"], 900);
  EXPECT_EQ(s["Player1Buyed"], 1);
  EXPECT_EQ(s["Player9Buyed"], 0);
}

TEST_F(Flow, ClassicMenuToSettingsAndBackSwitchingTheSoundOff) {
  const json script = json::array({{{"at", 1.0}, {"press", "Settings"}},
                                   {{"at", 2.0}, {"press", "SoundBtn"}},
                                   {{"at", 3.0}, {"press", "BackBtn"}},
                                   {{"at", 5.5}, {"key", "Escape"}}});
  ASSERT_EQ(Run({"--scene", "Menu", "--seconds", "6", "--set-int", "SoundBool=1", "--set-int", "MusicBool=1"}, script),
            0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Menu", "Settings", "Menu"}));
  const json s = Store();
  EXPECT_EQ(s["SoundBool"], 0);
  EXPECT_EQ(s["MusicBool"], 1);
}

TEST_F(Flow, LoadingScreenLeadsIntoAStandInLevelWhichCanBeWon) {
  Loading::LevelToLoad = "Level3";
  const bool complete = SceneExists("LevelComplete");
  const json script = json::array({{{"at", 6.0}, {"call", "StandIn/StandInLevel.Win"}}});
  const int rc = Run({"--scene", "Loading", "--seconds", "7"}, script);
  const auto trace = Trace();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[1].name, "Level3");
  EXPECT_NEAR(trace[1].at, 4.9, 0.1);
  if (complete) {
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Loading", "Level3", "LevelComplete"}));
  } else {
    EXPECT_EQ(rc, 2) << "no level-complete scene yet";
  }
}

TEST_F(Flow, ServicesMenuToItsSettingsAndBackThenToCharacterSelection) {
  const bool charSel = SceneExists("CharSel") || SceneExists("services/CharSel");
  const json script = json::array({{{"at", 1.0}, {"press", "Settings"}},
                                   {{"at", 2.5}, {"press", "Back"}},
                                   {{"at", 4.0}, {"press", "Play"}}});
  const int rc = Run({"--screens", "services", "--scene", "MenuNew", "--seconds", "5"}, script);
  const std::vector<std::string> start = {"MenuNew", "Settings", "MenuNew"};
  auto names = Names();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), start);
  if (charSel) {
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(names.back(), "CharSel");
    EXPECT_EQ(Store()["MusicBool"], 1);
  } else {
    EXPECT_EQ(rc, 2) << "no character selection scene yet";
  }
}

// Every scene of the build that has a file loads with the game's classes, in both screen sets.
TEST(FlowScenes, EveryBuiltSceneLoadsInBothScreenSets) {
  for (const char* set : {"classic", "services"}) {
    skytest::TempDir data;
    eng::EngineOptions o;
    o.assetsDir = kAssets;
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
