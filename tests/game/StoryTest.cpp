// Story pages: page timing, the objects of each page, the continue button and "Skip".

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "levels/StoryManager.h"

using screentest::Comp;
using screentest::json;
using screentest::Obj;

namespace {

// Builds a minimal stage for the story manager: only page 1 and the black image start visible, so
// anything else seen later was shown by the manager. Timing tests run on this scene by advancing
// the clock to chosen moments and checking which objects are active. The tests of real fades,
// pictures and touches load the shipped scene through ShippedStory instead. Both ways of leaving
// end in the static `Loading::LevelToLoad`, which survives from one test to the next.
json Scene() {
  json fields = {{"BlackImage", "#Black"}, {"BorderImage", "#Border"}, {"ContinueBtn", "#Continue"}};
  json objects = json::array({Obj("Black", json::array({Comp("Animator")})), Obj("Border", json::array(), false),
                              Obj("Continue", json::array(), false), Obj("Image1")});
  fields["Image1"] = "#Image1";
  // Page 1 has no caption object, so the numbering starts at 2. Page 7 does get one, which lets a
  // test show that the manager leaves it hidden.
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
  // The eighth step falls within this short stretch, so both sides of the hand-over can be
  // checked.
  w.Seconds(0.05);
  EXPECT_EQ(Story(w)->TempCount1, 8);
  EXPECT_FALSE(Story(w)->TempBool1) << "hand-over in the frame after the eighth step";
  EXPECT_TRUE(w.IsActive("Image1")) << "the new page swaps in 1.2 s later, while dark";
  // Brings the clock to about 8.25 s, just past the swap.
  w.Seconds(1.2);
  EXPECT_TRUE(w.IsActive("Image2"));
  EXPECT_TRUE(w.IsActive("Text2"));
  EXPECT_TRUE(w.IsActive("Border"));
  EXPECT_FALSE(w.IsActive("Image1"));
  // More than a second has passed since the eighth step, so a step that was still repeating would
  // have made this 9.
  EXPECT_EQ(Story(w)->TempCount1, 8) << "page 1's step was cancelled";
}

TEST(Story, PagesRunInOrderToTheContinueButton) {
  screentest::ScreenWorld w;
  w.Load(Scene());
  // Times count from the start of the scene, each a little after its page should have appeared.
  // Page 2, for example, swaps in at about 8.2 s and is checked at 8.5 s.
  const std::vector<std::pair<double, std::vector<std::string>>> shown = {
      {8.5, {"Image2", "Text2"}}, {21.7, {"Image3", "Text3"}}, {35.0, {"Image4", "Text4"}},
      {48.2, {"Image5", "Text5"}}, {56.4, {"Image6", "Text6"}}, {69.6, {"Image7"}}, {77.8, {"Image8", "Text8", "Border"}}};
  double at = 0;
  for (const auto& [time, objects] : shown) {
    // Advances only by the difference, as from 8.5 to 21.7 s, which is 13.2 s.
    w.Seconds(time - at);
    at = time;
    for (const std::string& o : objects) EXPECT_TRUE(w.IsActive(o)) << o << " at " << time;
  }
  EXPECT_FALSE(w.IsActive("Text7")) << "page 7 has no caption";
  // The two checks bracket the button between 84.2 and 85.0 s, so appearing too early fails as
  // well as too late.
  w.Seconds(84.2 - at);
  EXPECT_FALSE(w.IsActive("Continue"));
  w.Seconds(0.8);
  EXPECT_TRUE(w.IsActive("Continue"));
}

TEST(Story, PageSevenDropsTheBorder) {
  screentest::ScreenWorld w;
  w.Load(Scene());
  // Shortly after page 7 replaces page 6. The border has been up since page 2 and comes back with
  // page 8, so its absence here belongs to this page alone.
  w.Seconds(70.0);
  EXPECT_TRUE(w.IsActive("Image7"));
  EXPECT_FALSE(w.IsActive("Border"));
  EXPECT_FALSE(w.IsActive("Text6"));
}

TEST(Story, SkipDuringAFadeLeavesAtOnceForTheMenu) {
  screentest::ScreenWorld w;
  w.Load(Scene());
  // Falls between the hand-over just after 7 s and the swap about 1.2 s later, while the fade is
  // still running.
  w.Seconds(7.5);
  w.Press("Screen", "ButtonActions", "Skip");
  w.Frames(1);
  EXPECT_EQ(w.Active(), "Loading");
  EXPECT_EQ(Loading::LevelToLoad, "Menu");
}

// Hands the caller an engine running the real assets, or null if the scene does not load, so
// callers must check before use. Preferences are kept in memory, so no saved state leaks in or
// out. The build list and game systems are set up before the scene is loaded.
std::unique_ptr<eng::Engine> ShippedStory() {
  eng::EngineOptions o;
  o.assetsDir = std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets";
  auto e = std::make_unique<eng::Engine>(o, RegisterGameTypes, eng::PrefStore::InMemory());
  e->scenes().LoadBuildList();
  InstallGameSystems(*e);
  if (!e->scenes().LoadNow("story")) return nullptr;
  return e;
}

bool IsButtonOrLabel(const eng::GameObject& go) {
  // Walks up through the parents, so a label or picture inside one of the two buttons counts as
  // part of it.
  for (const eng::Transform* t = &go.transform(); t; t = t->parent())
    if (t->gameObject().name() == "Skip" || t->gameObject().name() == "ContinueBtn") return true;
  return false;
}

// The shipped scene: its black image follows the fade animator, clearing at the start, going dark at
// each hand-over and clearing again, with the next page swapped in while it is dark.
TEST(Story, TheShippedBlackImageFadesThroughBlackAtEachHandOver) {
  auto shipped = ShippedStory();
  ASSERT_TRUE(shipped);
  eng::Engine& e = *shipped;
  const auto alpha = [&e] { return e.world().Find("BlackImage")->GetComponent<eng::Image>()->color.a; };
  const auto active = [&e](const char* name) { return e.world().FindAny(name)->activeInHierarchy(); };
  double now = 0;
  // Runs whole frames of a sixtieth of a second up to time t and does nothing if t has passed. The
  // small tolerance keeps rounding in the summed steps from adding an extra frame.
  const auto until = [&](double t) {
    for (; now < t - 1e-9; now += 1.0 / 60.0) e.Frame(1.f / 60.f);
  };
  float darkestBeforeSwap = 0.f, alphaAtSwap = -1.f;
  // Half clear at 0.5 s, fully clear from 2 s until the hand-over, and about half dark again at
  // 7.55 s. The ranges allow for a fade that starts a frame or so off.
  const std::vector<std::pair<double, std::pair<float, float>>> expected = {
      {0.5, {0.4f, 0.6f}}, {2.0, {0.f, 0.f}}, {7.0, {0.f, 0.f}}, {7.55, {0.45f, 0.65f}}};
  for (const auto& [t, range] : expected) {
    until(t);
    EXPECT_GE(alpha(), range.first) << "at " << t;
    EXPECT_LE(alpha(), range.second) << "at " << t;
  }
  // Goes frame by frame to catch the swap itself. Darkness is sampled before each step, so the
  // maximum covers only frames before page 2 appeared; the 9 s limit ends the loop if it never
  // does.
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

// The shipped pages are pictures built from shapes under each page, so showing a page shows its
// whole picture; none of those shapes (nor captions, border or fade) may catch a press meant for
// the two buttons.
TEST(Story, TheShippedPagesArePicturesThatCatchNoPress) {
  auto shipped = ShippedStory();
  ASSERT_TRUE(shipped);
  eng::World& world = shipped->world();
  for (int page = 1; page <= StoryManager::kPages; ++page) {
    const eng::GameObject* image = world.FindAny("Image" + std::to_string(page));
    ASSERT_NE(image, nullptr) << page;
    int shapes = 0;
    // Counts direct children only, so a shape nested deeper does not add to the picture.
    for (const eng::Transform* child : image->transform().children())
      if (child->gameObject().GetComponent<eng::Image>() || child->gameObject().GetComponent<eng::Text>()) ++shapes;
    EXPECT_GE(shapes, 20) << "page " << page << " has a picture";
  }
  std::vector<std::string> targets;
  int decorations = 0;
  for (const auto& go : world.objects()) {
    const auto* image = go->GetComponent<eng::Image>();
    const auto* text = go->GetComponent<eng::Text>();
    if (!image && !text) continue;
    ++decorations;
    // Names are collected instead of failing at the first hit, so one run lists every object that
    // could catch a press.
    if (((image && image->raycastTarget) || (text && text->raycastTarget)) && !IsButtonOrLabel(*go))
      targets.push_back(go->name());
  }
  // Eight pages of at least 20 shapes make 160. Without this floor, the empty list below would
  // also pass if the scan had found nothing.
  EXPECT_GT(decorations, 8 * 20);
  EXPECT_EQ(targets, std::vector<std::string>()) << "raycast targets besides the buttons";
}

// A real touch on "Skip" while page 3 (the gang in the street) shows reaches the button through
// the picture, the border and the black image, and leaves for the menu.
TEST(Story, SkipIsPressedThroughTheShippedThirdPage) {
  auto shipped = ShippedStory();
  ASSERT_TRUE(shipped);
  eng::Engine& e = *shipped;
  const auto active = [&e](const char* name) { return e.world().FindAny(name)->activeInHierarchy(); };
  // An earlier test may have left "Menu" here, which would make the final check pass without any
  // press.
  Loading::LevelToLoad.clear();
  double now = 0;
  // Steps of a quarter second suffice, since only the page matters here. Waiting beyond 23.5 s
  // puts the swap to page 3 well in the past, and 25 s is the limit if the page never comes.
  for (; now < 25.0 && !(active("Image3") && now > 23.5); now += 0.25) e.Frame(0.25f);
  ASSERT_TRUE(active("Image3"));
  ASSERT_TRUE(active("BorderImage"));
  auto* ui = e.GetSystem<eng::UiSystem>();
  eng::GameObject* skip = e.world().Find("Skip");
  ASSERT_NE(skip, nullptr);
  const auto point = ui->ScreenPointOf(*skip);
  ASSERT_TRUE(point);
  // Checks what lies on top at the button's own point before touching it, so a covered button is
  // reported by the name of the object in the way.
  const eng::GameObject* top = ui->RaycastTop(*point);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(IsButtonOrLabel(*top)) << top->name() << " covers the skip button";
  std::vector<std::string> catching;
  // Probes the centres of 32-pixel cells, 40 across and 22 down, so a stray target that covers any
  // of these points is caught, not just one above the button.
  for (float x = 16.f; x < 1280.f; x += 32.f)
    for (float y = 16.f; y < 720.f; y += 32.f)
      if (const eng::GameObject* hit = ui->HitTest({x, y}); hit && !IsButtonOrLabel(*hit))
        catching.push_back(hit->name());
  EXPECT_EQ(catching, std::vector<std::string>()) << "the picture takes no presses";
  // Press and release are fed in separate frames so that the button sees a full click; the
  // additional frame gives the scene change time to take effect.
  e.input().FeedTouch(0, *point, eng::TouchPhase::Began);
  e.Frame(1.f / 60.f);
  e.input().FeedTouch(0, *point, eng::TouchPhase::Ended);
  e.Frame(1.f / 60.f);
  e.Frame(1.f / 60.f);
  EXPECT_EQ(e.scenes().GetActiveScene().name, "Loading");
  EXPECT_EQ(Loading::LevelToLoad, "Menu");
  Loading::LevelToLoad.clear();
}

}  // namespace
