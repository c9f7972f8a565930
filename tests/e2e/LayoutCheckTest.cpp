// The layout check on every screen of both sets, at the phone shapes 16:9, 19.5:9 and 4:3: no
// label outside its box, no two reachable buttons overlapping, every button on screen, nothing
// covering a button or straddling a panel, no label over a hero. Each case is a screen in one of
// its states (a dialog open, a locked character shown, a later story page). LayoutCheckRules tries
// the off-screen rule on one element at a time.
//
// SKYLINEHERO_ASSETS points the check at another assets folder (to try it on older scenes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/UiSystem.h"
#include "sdk/Services.h"
#include "state/Loading.h"
#include "support/TestWorld.h"
#include "LayoutCases.h"

namespace {

namespace fs = std::filesystem;

using layoutcases::AssetsDir;
using layoutcases::Case;
using layoutcases::Cases;
using layoutcases::kShapes;
using layoutcases::RunCase;
using layoutcases::Shape;

class LayoutCheckScreens : public ::testing::TestWithParam<size_t> {};

TEST_P(LayoutCheckScreens, HaveNoLayoutFaultsAtThePhoneShapes) {
  const Case& c = Cases()[GetParam()];
  eng::FontLibrary fonts;
  for (const Shape& shape : kShapes) {
    const auto faults = RunCase(c, shape, fonts);
    EXPECT_TRUE(faults.empty()) << c.set << "/" << c.scene << " (" << c.state << ") at " << shape.name << ":\n"
                                << eng::LayoutCheck::Describe(faults);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutCheckScreens, ::testing::Range<size_t>(0, Cases().size()),
                         layoutcases::CaseName);

// One element on a 1280x720 screen, placed relative to the screen centre (or stretched along the
// foot), and the faults it draws: parked = wholly outside by at least its own size.
struct Placement {
  const char* what;
  const char* kind;  // "picture", "button", "label", "bar" (a picture stretched along the foot), "beam" (faint)
  glm::vec2 at;      // centre, from the screen centre
  std::vector<std::string> rules;
};

nlohmann::json PlacedElement(const Placement& p) {
  const bool bar = std::string(p.kind) == "bar";
  const glm::vec2 anchorMin = bar ? glm::vec2(0, 0) : glm::vec2(0.5f), anchorMax = bar ? glm::vec2(1, 0) : glm::vec2(0.5f);
  const glm::vec2 size = bar ? glm::vec2(0, 100) : std::string(p.kind) == "label" ? glm::vec2(200, 40) : glm::vec2(100);
  nlohmann::json components = {{{"type", "RectTransform"},
                                {"fields",
                                 {{"anchorMin", {anchorMin.x, anchorMin.y}},
                                  {"anchorMax", {anchorMax.x, anchorMax.y}},
                                  {"anchoredPosition", {p.at.x, p.at.y}},
                                  {"sizeDelta", {size.x, size.y}}}}}};
  if (std::string(p.kind) == "label") {
    components.push_back({{"type", "Text"}, {"fields", {{"text", "Score"}, {"fontSize", 20}, {"alignment", 4}}}});
  } else {
    const float alpha = std::string(p.kind) == "beam" ? 0.1f : 1.f;
    components.push_back({{"type", "Image"}, {"fields", {{"color", {1, 1, 1, alpha}}, {"raycastTarget", false}}}});
  }
  if (std::string(p.kind) == "button") components.push_back({{"type", "Button"}});
  return {{"name", p.what}, {"components", components}};
}

TEST(LayoutCheckRules, ParkedElementsAreHiddenButOnesJustOffOrPartlyOffTheScreenAreFaults) {
  // Screen 1280x720: the right edge is 640 from the centre, the foot 360 below it; elements are 100
  // wide and high (labels 200x40, their ink narrower).
  const std::vector<Placement> cases = {
      {"picture on screen", "picture", {0, 0}, {}},
      {"picture parked far left", "picture", {-15000, 0}, {}},
      {"picture parked its own width past the right edge", "picture", {790, 0}, {}},
      {"picture 20 px past the right edge (a star that overshot)", "picture", {710, 0}, {"picture off screen"}},
      {"picture half over the right edge", "picture", {640, 0}, {"picture off screen"}},
      {"picture 30 px below the foot", "picture", {0, -440}, {"picture off screen"}},
      {"picture parked its own height below the foot", "picture", {0, -510}, {}},
      {"bar from edge to edge bleeding off the foot", "bar", {0, 0}, {}},
      {"faint light beam half over the right edge", "beam", {640, 0}, {}},
      {"button 20 px past the right edge", "button", {710, 0}, {"button off screen"}},
      {"button parked far below", "button", {0, -15000}, {}},
      {"label just past the right edge", "label", {750, 0}, {"text outside its box"}},
      {"label parked far right", "label", {15000, 0}, {}},
  };
  eng::FontLibrary fonts;
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.what);
    skytest::TestWorld w([](eng::TypeRegistry& r) {
      eng::RegisterRenderTypes(r);
      eng::RegisterUiTypes(r);
    });
    eng::InstallUi(w.engine());
    w.engine().input().SetScreenSize(1280, 720);
    w.WriteScene("Main", {{{"name", "Canvas"},
                           {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                           {"children", {PlacedElement(c)}}}});
    ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
    w.Frames(1);
    std::vector<std::string> rules;
    for (const auto& f : eng::LayoutCheck::Run(w.engine(), fonts)) rules.push_back(f.rule);
    EXPECT_EQ(rules, c.rules) << eng::LayoutCheck::Describe(eng::LayoutCheck::Run(w.engine(), fonts));
  }
}

}  // namespace

// The full-screen ad over the services menu, in each of its states, at the phone shapes: the card
// stays in the middle, the close button on the card, nothing of the menu below takes a tap.
TEST(LayoutCheckAdOverlay, TheInterstitialAndTheRewardedVideoFitEveryShape) {
  struct State {
    const char* what;
    sdk::ads::AdKind kind;
    double after;  // seconds of play since it opened
  };
  const State states[] = {{"interstitial counting down", sdk::ads::AdKind::Interstitial, 0.5},
                          {"interstitial with its close button", sdk::ads::AdKind::Interstitial, 4.0},
                          {"video playing, close button shown", sdk::ads::AdKind::RewardedVideo, 4.0},
                          {"video finished", sdk::ads::AdKind::RewardedVideo, 16.0}};
  eng::FontLibrary fonts;
  for (const State& s : states) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(s.what) + " at " + shape.name);
      eng::EngineOptions o;
      o.assetsDir = AssetsDir();
      o.screenSet = "services";
      eng::Engine e(o, RegisterGameTypes, eng::PrefStore::InMemory());
      e.scenes().LoadBuildList();
      InstallGameSystems(e);
      e.input().SetScreenSize(shape.width, shape.height);
      ASSERT_TRUE(e.scenes().LoadNow("MenuNew"));
      e.Frame(1.f / 60.f);
      sdk::ads::AdOverlay::Ad ad;
      ad.kind = s.kind;
      ad.network = "IRONSOURCE";
      ad.closeAfter = 3.0;
      ad.videoLength = 15.0;
      ASSERT_TRUE(sdk::Services::Of(e)->ads().overlay().Open(std::move(ad), e.time().unscaledTime()));
      const double end = e.time().unscaledTime() + s.after;
      while (e.time().unscaledTime() < end) e.Frame(1.f / 60.f);
      const auto faults = eng::LayoutCheck::Run(e, fonts);
      EXPECT_TRUE(faults.empty()) << eng::LayoutCheck::Describe(faults);
    }
  }
}
