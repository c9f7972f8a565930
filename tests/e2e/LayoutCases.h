/*
 * Holds a table of screen states and the code that plays one of them and returns its layout
 * faults. Test suites use indices into Cases() as parameters and CaseName to label them. RunCase
 * builds a new engine with an in-memory store, writes the case's keys, loads the scene, steps
 * frames while Press carries out the timed steps, and then runs the check. Store keys and screen
 * size must be set before the scene loads, so that its start-up code sees them. The functions are
 * inline because several test sources include this header.
 */
#pragma once

// The screens of both sets in the states the layout check looks at, and one run of a case: a fresh
// game engine on the shipped assets at a phone's screen size, the case's store keys, its presses,
// then the check.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cctype>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/LayoutCheck.h"
#include "state/Loading.h"

namespace layoutcases {

namespace fs = std::filesystem;

// One timed press. RunCase walks the steps with a single forward index, so a case must list them
// in ascending order of `at`.
struct Step {
  double at;
  std::string press;  // a button's object name, or "Escape" for the back key
};

// One screen in one state: the screen set and scene to load, integer store keys to write first,
// how long to play, and what to press on the way. `state` is only a description for failure
// messages. A step timed at or after `seconds` is not pressed, because the loop has ended by then.
struct Case {
  const char* set;
  const char* scene;
  std::vector<std::pair<std::string, int>> keys;
  double seconds;
  std::vector<Step> steps;
  const char* state;
};

struct Shape {
  const char* name;
  int width, height;
};

// The height stays at 1080 and only the width changes, from 1440 at 4:3 to 2340 at 19.5:9.
constexpr Shape kShapes[] = {{"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"4:3", 1440, 1080}};

// A function-local static is built on first use, so the suites can call Cases().size() while they
// register their parameters during static initialisation. Inserting a row shifts the indices, and
// with them the test names, of the rows after it.
inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"classic", "Splash", {}, 3, {}, "animated splash"},
      {"classic", "story", {}, 3, {}, "page 1"},
      {"classic", "story", {}, 14, {}, "page 2"},
      {"classic", "story", {}, 88, {}, "page 8 with continue"},
      {"classic", "Menu", {{"IsIntroDone", 1}}, 6, {}, "play shown"},
      {"classic", "Menu", {{"IsIntroDone", 1}}, 6.5, {{5.5, "Escape"}}, "quit dialog"},
      {"classic", "Settings", {}, 1, {}, "both on"},
      {"classic", "Settings", {}, 1.5, {{1, "LanguageDropdown"}}, "language list open"},
      {"classic", "AllPopUpScene", {}, 8, {}, "boss bubble"},
      {"classic", "AllPopUpScene", {{"IsIntroDone", 1}}, 6, {}, "assistant bubble"},
      {"classic", "CharSel", {{"TotalScore", 40000}}, 2, {}, "owned hero"},
      {"classic", "CharSel", {{"TotalScore", 40000}}, 4, {{1, "Next"}, {1.5, "Next"}}, "locked hero with price"},
      {"classic", "CharSel", {{"TotalScore", 40000}, {"Player3Buyed", 1}}, 4, {{1, "Next"}, {1.5, "Next"}},
       "bought hero, Available"},
      {"classic", "CharSetUp", {{"SelectedChar", 1}, {"TotalScore", 7500}}, 2, {}, "weapons tab"},
      {"classic", "CharSetUp", {{"SelectedChar", 1}}, 2, {{1, "Hats"}}, "hats tab"},
      {"classic", "LevelSelectionNew", {{"UnLockedLevels", 12}, {"IsIntroDone", 2}}, 1, {}, "12 open"},
      {"classic", "LevelSelection", {{"UnLockedLevels", 4}}, 1, {}, "3D map"},
      {"classic", "Loading", {}, 2, {}, "counting"},
      {"classic", "LevelComplete", {{"ClickedLevel", 4}, {"UnLockedLevels", 4}, {"IsIntroDone", 2}}, 3, {},
       "stars and buttons in"},
      {"classic", "LevelComplete", {{"ClickedLevel", 2}, {"UnLockedLevels", 2}, {"IsIntroDone", 2}}, 4, {},
       "level-up panel"},
      {"classic", "LevelFail", {}, 3, {}, "buttons in"},
      {"services", "MenuNew", {}, 1.5, {}, "menu"},
      {"services", "CharSel", {{"TotalScore", 12000}}, 1.5, {}, "owned hero"},
      {"services", "CharSel", {{"TotalScore", 12000}}, 3, {{1, "Next"}}, "locked hero"},
      {"services", "Settings", {{"MusicBool", 0}, {"SoundBool", 1}}, 1.5, {}, "music off"},
      {"services", "Settings", {}, 1.5, {{1, "LanguageDropdown"}}, "language list open"},
      {"services", "LevelSelection", {{"UnLockedLevels", 4}}, 1.5, {}, "page 1"},
      {"services", "LevelSelection", {{"UnLockedLevels", 12}}, 1.5, {}, "page 2"},
      {"services", "LevelComplete", {{"ClickedLevel", 3}, {"UnLockedLevels", 3}}, 2, {}, "coins"},
      {"services", "LevelFail", {}, 2, {}, "retry"},
  };
  return cases;
}

inline fs::path AssetsDir() {
  // A variable that is set but empty counts as unset and falls through to the repository's own
  // assets.
  if (const char* env = std::getenv("SKYLINEHERO_ASSETS"); env && *env) return env;
  return fs::path(SKY_FIXTURES) / ".." / ".." / "assets";
}

inline void Press(eng::Engine& e, const std::string& name) {
  if (name == "Escape") {
    // The key is held for one whole frame so that the game can see it go down, then released. This
    // moves game time on by 1/60 s, unlike a button press, which plays no frame here.
    e.input().FeedKey(eng::KeyCode::Escape, true);
    e.Frame(1.f / 60.f);
    e.input().FeedKey(eng::KeyCode::Escape, false);
    return;
  }
  eng::GameObject* go = e.world().Find(name);
  // A fatal assertion returns from Press only; RunCase keeps playing and still runs the check,
  // with the test already marked as failed.
  ASSERT_NE(go, nullptr) << name;
  auto* button = go->GetComponent<eng::Button>();
  ASSERT_NE(button, nullptr) << name;
  button->Press();
}

// `language` is the display language to start in ("LanguageIndex"); the check needs one, so the desktop's
// locale does not decide.
inline std::vector<eng::LayoutCheck::Fault> RunCase(const Case& c, const Shape& shape, eng::FontLibrary& fonts,
                                                    int language = 0) {
  eng::EngineOptions o;
  o.assetsDir = AssetsDir();
  o.screenSet = c.set;
  eng::Engine e(o, RegisterGameTypes, eng::PrefStore::InMemory());
  e.scenes().LoadBuildList();
  InstallGameSystems(e);
  // This static outlives the engine, so it is cleared before the run and again after it; otherwise
  // one case's target level could leak into the next.
  Loading::LevelToLoad.clear();
  e.input().SetScreenSize(shape.width, shape.height);
  e.prefs().SetInt("LanguageIndex", language);
  // Written after the language, so a case that listed "LanguageIndex" among its keys would
  // override the argument.
  for (const auto& [key, value] : c.keys) e.prefs().SetInt(key, value);
  EXPECT_TRUE(e.scenes().LoadNow(c.scene)) << c.scene;
  size_t next = 0;
  // The small tolerance stops rounding in the summed frame times from adding an extra frame when
  // the clock lands a hair short of `seconds`.
  while (e.time().unscaledTime() < c.seconds - 1e-9) {
    while (next < c.steps.size() && e.time().unscaledTime() >= c.steps[next].at) Press(e, c.steps[next++].press);
    e.Frame(1.f / 60.f);
  }
  auto faults = eng::LayoutCheck::Run(e, fonts);
  Loading::LevelToLoad.clear();
  return faults;
}

// A test name for case `index`: set, scene and index, letters and digits only.
inline std::string CaseName(const ::testing::TestParamInfo<size_t>& info) {
  // The parameter is an index into Cases(), not a case. Ending the name with it keeps names unique
  // where a scene appears more than once: the first two story pages become classic_story_1 and
  // classic_story_2.
  const Case& c = Cases()[info.param];
  std::string name = std::string(c.set) + "_" + c.scene + "_" + std::to_string(info.param);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace layoutcases
