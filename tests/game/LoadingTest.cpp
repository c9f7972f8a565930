// The loading screen's percentage timeline and the held load, the loading label and the icon.

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "engine/app/Platform.h"
#include "engine/ui/Text.h"
#include "state/Loading.h"
#include "state/loadRotater.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Builds a loading scene of two objects, with the Percent text wired by its "#pct" id to the
// Percenttext field of the Loading component on Screen, and three empty scenes as possible
// targets. Tests set the static LevelToLoad, run frames through the test world, then read the
// active scene's name, the shown label and the counter.
class LoadingScreen : public ::testing::Test {
 protected:
  LoadingScreen() : w(RegisterGameTypes, {"Loading", "Menu", "Level3", "Level4"}) {
    eng::InstallUi(w.engine());
    eng::InstallTweens(w.engine());
    w.WriteScene("Loading",
                 json::array({{{"id", "pct"}, {"name", "Percent"}, {"components", {{{"type", "Text"}}}}},
                              {{"name", "Screen"},
                               {"components", {{{"type", "Loading"}, {"fields", {{"Percenttext", "#pct"}}}}}}}}));
    for (const char* s : {"Menu", "Level3", "Level4"}) w.WriteScene(s, json::array());
    // The target is static and would carry over from one test to the next, so it is cleared here
    // and again in the destructor. UnsetTargetGoesToTheMenu depends on finding it empty.
    Loading::LevelToLoad.clear();
  }
  ~LoadingScreen() override { Loading::LevelToLoad.clear(); }
  std::string Active() { return w.engine().scenes().GetActiveScene().name; }
  std::string Shown() { return w.world().Find("Percent")->GetComponent<eng::Text>()->text(); }
  int Count() { return w.world().Find("Screen")->GetComponent<Loading>()->RandomNumForLoad; }
  skytest::TestWorld w;
};

TEST_F(LoadingScreen, CountsToNinetyEightInAboutFivePointNineSecondsThenShowsHundredAndActivates) {
  Loading::LevelToLoad = "Level3";
  ASSERT_TRUE(w.Load("Loading"));
  w.Seconds(2.5);
  EXPECT_NEAR(Count(), 50, 2) << "one step per 0.05 s";
  // The label is written before the frame's step, so it may lag one behind.
  EXPECT_TRUE(Shown() == std::to_string(Count()) + "%" || Shown() == std::to_string(Count() - 1) + "%") << Shown();
  double reached98 = -1;
  // Runs frame by frame, and the 10 s cap ends the loop if the target never activates. The counter
  // belongs to an object of the Loading scene, so it is read before the frame and again only once
  // that scene is known to be still active.
  while (Active() == "Loading" && w.engine().time().unscaledTime() < 10) {
    const bool hundred = Count() == 100;
    w.Frames(1);
    if (Active() != "Loading") {
      EXPECT_TRUE(hundred) << "the load activates only after 100 was shown";
      break;
    }
    if (reached98 < 0 && Count() == 100) reached98 = w.engine().time().unscaledTime();
  }
  // 98 steps of 0.05 s make 4.9 s. The recorded time is that of the first frame after which the
  // counter reads 100.
  EXPECT_NEAR(reached98, 4.9, 0.1);
  EXPECT_EQ(Active(), "Level3");
  EXPECT_LT(w.engine().time().unscaledTime(), reached98 + 0.1) << "activation follows within a frame or two";
}

TEST_F(LoadingScreen, UnsetTargetGoesToTheMenu) {
  ASSERT_TRUE(w.Load("Loading"));
  // Six seconds outlast the 4.9 s count.
  w.Seconds(6);
  EXPECT_EQ(Active(), "Menu");
  EXPECT_EQ(Loading::LevelToLoad, "Menu");
}

TEST_F(LoadingScreen, TargetSetAfterAskingForTheLoadingScreenInTheSameHandlerWins) {
  w.WriteScene("Menu", json::array({{{"name", "Asker"}, {"components", {{{"type", "SceneLoader"}}}}}}));
  ASSERT_TRUE(w.Load("Menu"));
  w.engine().scenes().LoadScene("Loading");
  // Assigned after the request but before another frame runs, so the loading screen has to read
  // the target once it is set up, not when it is asked for.
  Loading::LevelToLoad = "Level4";
  w.Seconds(6);
  EXPECT_EQ(Active(), "Level4");
}

TEST_F(LoadingScreen, IconSpinsAndItsLabelGrowsUpToTenCharacters) {
  w.WriteScene("Menu",
               json::array({{{"id", "bg"}, {"name", "Bg"}, {"components", {{{"type", "Image"}}}}},
                            {{"id", "txt"}, {"name", "Label"}, {"components", {{{"type", "Text"}}}}},
                            {{"name", "Icon"},
                             {"components",
                              {{{"type", "loadRotater"}, {"fields", {{"bg", "#bg"}, {"loadingTxt", "#txt"}}}}}}}}));
  ASSERT_TRUE(w.Load("Menu"));
  auto label = [&] { return w.world().Find("Label")->GetComponent<eng::Text>()->text(); };
  // Steps fall at 1.0, 1.5, 2.0 and 2.5 s. Sampling at 0.75 s and then every 0.5 s lands midway
  // between them, so a frame of drift does not matter. "Loading..." has ten characters, and the
  // step after it starts over at one dot.
  w.Seconds(0.75);
  EXPECT_EQ(label(), "Loading.");
  const std::vector<std::string> expected = {"Loading..", "Loading...", "Loading.", "Loading.."};
  for (const auto& e : expected) {
    w.Seconds(0.5);
    EXPECT_EQ(label(), e);
  }
  // 3 degrees a frame about -Z, whatever the frame time.
  const float before = w.world().Find("Icon")->transform().localEulerAngles().z;
  w.Frames(10, 1.f / 30.f);
  // Adding 720 keeps the value positive when the angle wraps: from 5 to 335 degrees gives 5 - 335
  // + 720 = 390, which fmod turns into 30. Ten frames of 3 degrees make the expected 30.
  const float turned = std::fmod(before - w.world().Find("Icon")->transform().localEulerAngles().z + 720.f, 360.f);
  EXPECT_NEAR(turned, 30.f, 0.01f);
}

// The loading label hides its object once a scene has loaded, its own scene's load included; one that
// wakes later shows its label after 1 s and hides at the next load, even when it outlives its scene.
TEST_F(LoadingScreen, LoadingLabelShowsAfterASecondAndHidesWhenASceneHasLoaded) {
  const json cover = {{"id", "cover"},
                      {"name", "Cover"},
                      {"components", {{{"type", "Loading1"}, {"fields", {{"loadingTxt", "#txt"}}}}}},
                      {"children", {{{"id", "txt"}, {"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}};
  json late = cover;
  // Starts inactive so that it wakes only after its own scene's load is over. The new names keep
  // its lookups apart from the first cover's.
  late["active"] = false;
  late["name"] = "LateCover";
  late["children"][0]["name"] = "LateLabel";
  w.WriteScene("Menu", json::array({cover}));
  w.WriteScene("Level3", json::array({late}));
  ASSERT_TRUE(w.Load("Menu"));
  EXPECT_FALSE(w.world().FindAny("Cover")->activeSelf()) << "its own scene's load hides it";

  ASSERT_TRUE(w.Load("Level3"));
  eng::GameObject* label = w.world().FindAny("LateLabel");
  eng::GameObject* object = w.world().FindAny("LateCover");
  object->SetActive(true);
  // Kept past the next load, so the last check sees the object hidden by that load and not
  // destroyed with its scene.
  w.engine().scenes().DontDestroyOnLoad(*object);
  w.Frames(1);
  EXPECT_FALSE(label->activeSelf()) << "hidden at set-up";
  // One frame and 0.9 s stay short of the 1 s delay, and the 0.2 s further on pass it.
  w.Seconds(0.9);
  EXPECT_FALSE(label->activeSelf());
  w.Seconds(0.2);
  EXPECT_TRUE(label->activeSelf()) << "shown 1 s after set-up";
  EXPECT_TRUE(object->activeInHierarchy());
  w.engine().scenes().LoadScene("Level4");
  w.Frames(1);
  EXPECT_EQ(Active(), "Level4");
  EXPECT_FALSE(object->activeSelf()) << "the next load hides it";
}

}  // namespace
