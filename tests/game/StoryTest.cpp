// Story pages: page timing, the objects of each page, the continue button and "Skip".

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/ui/Image.h"
#include "levels/StoryManager.h"

using screentest::Comp;
using screentest::json;
using screentest::Obj;

namespace {

json Scene() {
  json fields = {{"BlackImage", "#Black"}, {"BorderImage", "#Border"}, {"ContinueBtn", "#Continue"}};
  json objects = json::array({Obj("Black", json::array({Comp("Animator")})), Obj("Border", json::array(), false),
                              Obj("Continue", json::array(), false), Obj("Image1")});
  fields["Image1"] = "#Image1";
  for (int n = 2; n <= 8; ++n) {
    fields["Image" + std::to_string(n)] = "#Image" + std::to_string(n);
    fields["TextForImage" + std::to_string(n)] = "#Text" + std::to_string(n);
    objects.push_back(Obj("Image" + std::to_string(n), json::array(), false));
    objects.push_back(Obj("Text" + std::to_string(n), json::array(), false));
  }
  objects.push_back(Obj("Screen", json::array({Comp("StoryManager", fields)})));
  return objects;
}

StoryManager* Story(screentest::ScreenWorld& w) { return w.Find("Screen")->GetComponent<StoryManager>(); }

TEST(Story, PageOneHandsOverAfterItsEighthStep) {
  screentest::ScreenWorld w;
  w.Load(Scene());
  w.Seconds(7.0);
  EXPECT_EQ(Story(w)->TempCount1, 7);
  EXPECT_TRUE(Story(w)->TempBool1);
  w.Seconds(0.05);
  EXPECT_EQ(Story(w)->TempCount1, 8);
  EXPECT_FALSE(Story(w)->TempBool1) << "hand-over in the frame after the eighth step";
  EXPECT_TRUE(w.IsActive("Image1")) << "the new page swaps in 1.2 s later, while dark";
  w.Seconds(1.2);
  EXPECT_TRUE(w.IsActive("Image2"));
  EXPECT_TRUE(w.IsActive("Text2"));
  EXPECT_TRUE(w.IsActive("Border"));
  EXPECT_FALSE(w.IsActive("Image1"));
  EXPECT_EQ(Story(w)->TempCount1, 8) << "page 1's step was cancelled";
}

TEST(Story, PagesRunInOrderToTheContinueButton) {
  screentest::ScreenWorld w;
  w.Load(Scene());
  const std::vector<std::pair<double, std::vector<std::string>>> shown = {
      {8.5, {"Image2", "Text2"}}, {21.7, {"Image3", "Text3"}}, {35.0, {"Image4", "Text4"}},
      {48.2, {"Image5", "Text5"}}, {56.4, {"Image6", "Text6"}}, {69.6, {"Image7"}}, {77.8, {"Image8", "Text8", "Border"}}};
  double at = 0;
  for (const auto& [time, objects] : shown) {
    w.Seconds(time - at);
    at = time;
    for (const std::string& o : objects) EXPECT_TRUE(w.IsActive(o)) << o << " at " << time;
  }
  EXPECT_FALSE(w.IsActive("Text7")) << "page 7 has no caption";
  w.Seconds(84.2 - at);
  EXPECT_FALSE(w.IsActive("Continue"));
  w.Seconds(0.8);
  EXPECT_TRUE(w.IsActive("Continue"));
}

TEST(Story, PageSevenDropsTheBorder) {
  screentest::ScreenWorld w;
  w.Load(Scene());
  w.Seconds(70.0);
  EXPECT_TRUE(w.IsActive("Image7"));
  EXPECT_FALSE(w.IsActive("Border"));
  EXPECT_FALSE(w.IsActive("Text6"));
}

TEST(Story, SkipDuringAFadeLeavesAtOnceForTheMenu) {
  screentest::ScreenWorld w;
  w.Load(Scene());
  w.Seconds(7.5);
  w.Press("Screen", "ButtonActions", "Skip");
  w.Frames(1);
  EXPECT_EQ(w.Active(), "Loading");
  EXPECT_EQ(Loading::LevelToLoad, "Menu");
}

// The shipped scene: its black image follows the fade animator, clearing at the start, going dark at
// each hand-over and clearing again, with the next page swapped in while it is dark.
TEST(Story, TheShippedBlackImageFadesThroughBlackAtEachHandOver) {
  eng::EngineOptions o;
  o.assetsDir = std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets";
  eng::Engine e(o, RegisterGameTypes, eng::PrefStore::InMemory());
  e.scenes().LoadBuildList();
  InstallGameSystems(e);
  ASSERT_TRUE(e.scenes().LoadNow("story"));
  const auto alpha = [&e] { return e.world().Find("BlackImage")->GetComponent<eng::Image>()->color.a; };
  const auto active = [&e](const char* name) { return e.world().FindAny(name)->activeInHierarchy(); };
  double now = 0;
  const auto until = [&](double t) {
    for (; now < t - 1e-9; now += 1.0 / 60.0) e.Frame(1.f / 60.f);
  };
  float darkestBeforeSwap = 0.f, alphaAtSwap = -1.f;
  const std::vector<std::pair<double, std::pair<float, float>>> expected = {
      {0.5, {0.4f, 0.6f}}, {2.0, {0.f, 0.f}}, {7.0, {0.f, 0.f}}, {7.55, {0.45f, 0.65f}}};
  for (const auto& [t, range] : expected) {
    until(t);
    EXPECT_GE(alpha(), range.first) << "at " << t;
    EXPECT_LE(alpha(), range.second) << "at " << t;
  }
  while (!active("Image2") && now < 9.0) {
    darkestBeforeSwap = std::max(darkestBeforeSwap, alpha());
    until(now + 1.0 / 60.0);
  }
  alphaAtSwap = alpha();
  EXPECT_NEAR(darkestBeforeSwap, 1.f, 0.02f) << "fully dark before the swap";
  EXPECT_GT(alphaAtSwap, 0.8f) << "page 2 appears while it is still dark";
  until(10.5);
  EXPECT_FLOAT_EQ(alpha(), 0.f);
  EXPECT_TRUE(active("Image2"));
}

}  // namespace
