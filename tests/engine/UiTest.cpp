/*
 * Drives the UI layer through a loaded scene and whole engine frames, and checks layout, hit
 * testing, pointer events, painting and 2D raycasts by their results. The fixture registers the
 * test behaviours, installs the UI and plugs in a painter that records its calls; LoadFixture then
 * writes and loads the scene the pointer and painting tests share. Touches are fed first and take
 * effect when a frame runs, after which a test reads the pressed names, a probe's events or the
 * painter's lists. Points are screen pixels with y growing upwards, and expected numbers assume a
 * 1280x720 screen unless a test sets another size.
 */
#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Physics2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

// A screen behaviour with the game's one-handler-per-screen style.
class Controls : public eng::Behaviour {
 public:
  // Names in the order they arrived. Loading the scene again makes a new Controls, so the list
  // starts empty after each LoadFixture.
  std::vector<std::string> pressed;
  void ButtonActions(std::string name) { pressed.push_back(name); }
  // Buttons find the handler by this string, which WiredButton repeats in its "method" field;
  // renaming one without the other leaves the buttons with nothing to call.
  static void Describe(eng::ClassBuilder<Controls>& c) { c.Method("ButtonActions", &Controls::ButtonActions); }
};

// Records every pointer event it gets, as "kind:finger[:dx,dy]".
class PointerProbe : public eng::Behaviour,
                     public eng::IPointerDownHandler,
                     public eng::IPointerUpHandler,
                     public eng::IPointerClickHandler,
                     public eng::IPointerEnterHandler,
                     public eng::IPointerExitHandler,
                     public eng::IDragHandler {
 public:
  // One list for all kinds of event, so a test can compare the whole sequence and catch a wrong
  // order as well as a missing or extra event.
  std::vector<std::string> events;
  void OnPointerDown(const eng::PointerEventData& e) override { Log("down", e); }
  void OnPointerUp(const eng::PointerEventData& e) override { Log("up", e); }
  void OnPointerClick(const eng::PointerEventData& e) override { Log("click", e); }
  void OnPointerEnter(const eng::PointerEventData& e) override { Log("enter", e); }
  void OnPointerExit(const eng::PointerEventData& e) override { Log("exit", e); }
  void OnDrag(const eng::PointerEventData& e) override {
    // The casts drop any fraction, so the tests move fingers by whole pixels: {100, 100} to {130,
    // 110} by finger 0 becomes "drag:0:30,10".
    events.push_back("drag:" + std::to_string(e.pointerId) + ":" + std::to_string(int(e.delta.x)) + "," +
                     std::to_string(int(e.delta.y)));
  }

 private:
  void Log(const char* kind, const eng::PointerEventData& e) {
    // The parentheses build a std::string first; without them this would add a char pointer to a
    // string literal, which does not compile.
    events.push_back(kind + (":" + std::to_string(e.pointerId)));
  }
};

// Keeps what it is told to draw instead of drawing it. The lists grow with every frame painted, so
// a test that looks at one frame clears them just before running it.
class RecordingPainter : public eng::UiPainter {
 public:
  std::vector<std::string> order;
  std::vector<Quad> quads;
  std::vector<Label> labels;
  void BeginCanvas(int sortingOrder) override { order.push_back("canvas" + std::to_string(sortingOrder)); }
  void DrawQuad(const Quad& q) override {
    quads.push_back(q);
    // Quads go in without a name, so the order list shows how many there are and between which
    // canvases and labels, not which element each one belongs to.
    order.push_back("quad");
  }
  void DrawLabel(const Label& l) override {
    labels.push_back(l);
    order.push_back("label:" + l.text);
  }
};

// Builds the component entry for a RectTransform. A braced pair of numbers becomes a JSON array,
// while a list of pairs that each start with a string becomes an object, so the nesting of the
// braces decides the shape of the result.
json Rect(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
  return {{"type", "RectTransform"},
          {"fields",
           {{"anchorMin", {anchorMin.x, anchorMin.y}},
            {"anchorMax", {anchorMax.x, anchorMax.y}},
            {"pivot", {pivot.x, pivot.y}},
            {"anchoredPosition", {pos.x, pos.y}},
            {"sizeDelta", {size.x, size.y}}}}};
}

// A 200x100 button placed by its centre, at pos from the middle of its parent. "#ctl" refers to
// the object with the id "ctl" in LoadFixture. No argument is given, so a press passes the
// object's own name, which is how the tests tell the buttons apart.
json WiredButton(const std::string& name, glm::vec2 pos) {
  return {{"name", name},
          {"layer", "UI"},
          {"components",
           {Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {200, 100}),
            {{"type", "Image"}, {"fields", {{"color", {1, 1, 1, 1}}}}},
            {{"type", "Button"},
             {"fields", {{"target", "#ctl"}, {"component", "Controls"}, {"method", "ButtonActions"}}}}}}};
}

// A 400x400 square with a probe on it. The one anchor serves as both anchors and as the pivot,
// which tucks the square into that corner of the screen: {1, 0} covers x 880 to 1280 and y 0 to
// 400.
json Pad(const std::string& name, glm::vec2 anchor) {
  return {{"name", name},
          {"components",
           {Rect(anchor, anchor, anchor, {0, 0}, {400, 400}), {{"type", "Image"}}, {{"type", "PointerProbe"}}}}};
}

class Ui : public ::testing::Test {
 protected:
  // The types have to be registered before a scene naming them is loaded, so this is done while
  // the world is being built.
  Ui()
      : w([](eng::TypeRegistry& r) {
          eng::RegisterRenderTypes(r);
          eng::RegisterUiTypes(r);
          r.Add<Controls>("Controls");
          r.Add<PointerProbe>("PointerProbe");
        }) {
    // This comes before the first call of ui(), which dereferences the system it looks up.
    eng::InstallUi(w.engine());
    ui().SetPainter(&painter);
  }

  // Loads the shared scene and runs one frame. On a 1280x720 screen Kick covers x 540 to 740,
  // Punch 640 to 840, PadA 0 to 400 and PadB 880 to 1280, so only the two buttons overlap among
  // these four. The handler sits on its own root object, outside the canvas, and can still be read
  // after a test deactivates the canvas.
  void LoadFixture() {
    w.WriteScene(
        "Main",
        {{{"id", "ctl"}, {"name", "Screen"}, {"components", {{{"type", "Controls"}}}}},
         {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}, {"fields", {{"sortingOrder", 1}}}}, {{"type", "RectTransform"}}}},
          {"children",
           {WiredButton("Kick", {0, 0}),
            WiredButton("Punch", {100, 0}),
            Pad("PadA", {0, 0}),
            Pad("PadB", {1, 0}),
            {{"name", "Bar"},
             {"components",
              {Rect({0, 1}, {0, 1}, {0, 1}, {10, -10}, {300, 20}),
               {{"type", "Image"}, {"fields", {{"fillMethod", 1}, {"fillAmount", 1.7}, {"raycastTarget", false}}}}}}},
            {{"name", "Label"},
             {"components",
              {Rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 40}),
               {{"type", "Text"}, {"fields", {{"text", "Score"}, {"fontSize", 20}, {"alignment", 4}}}}}}}}}},
         {{"name", "Backdrop"},
          {"components", {{{"type", "Canvas"}, {"fields", {{"sortingOrder", -3}}}}}},
          {"children",
           {{{"name", "Sky"},
             {"components", {Rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {{"type", "Image"}}}}}}}}});
    // A failed ASSERT leaves this function but not the test that called it, and it needs a void
    // return type.
    ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
    // HitTest answers from the last layout, so the scene gets one frame before any test asks.
    w.Frames(1);
  }

  eng::UiSystem& ui() { return *w.engine().GetSystem<eng::UiSystem>(); }
  Controls& controls() { return *w.world().Find("Screen")->GetComponent<Controls>(); }
  PointerProbe& probe(const char* pad) { return *w.world().FindAny(pad)->GetComponent<PointerProbe>(); }
  // This just feeds the input; nothing reaches an element until the next frame runs.
  void Touch(int finger, glm::vec2 at, eng::TouchPhase phase) { w.engine().input().FeedTouch(finger, at, phase); }
  // A press and a release at the same point, each with its own frame, so the UI sees the finger
  // down before it sees it lifted.
  void Tap(glm::vec2 at) {
    Touch(0, at, eng::TouchPhase::Began);
    w.Frames(1);
    Touch(0, at, eng::TouchPhase::Ended);
    w.Frames(1);
  }

  // Members are built in this order and before the constructor's body runs, so the painter already
  // exists when its address is handed to the UI.
  skytest::TestWorld w;
  RecordingPainter painter;
};

// Kick ends at x 740 and Punch starts at x 640, so x 690 is inside both; y 360 is the middle of
// their shared span from 310 to 410.
const glm::vec2 kOverlap{690, 360};  // both buttons; "Punch" is the later sibling
// Left of Punch's edge at x 640, but still inside Kick.
const glm::vec2 kKickOnly{600, 360};

// Separates what takes a button out of the way from what merely stops it reacting. An inactive
// object or an image that is no raycast target lets the tap through to Kick, whereas a button that
// is disabled or not interactable still covers Kick and swallows the tap.
TEST_F(Ui, ATapPressesTheTopmostPressableButtonWithItsOwnName) {
  struct Case {
    const char* what;
    // Runs after the scene is loaded and before the tap, so it changes live objects rather than
    // the scene file.
    std::function<void(eng::World&)> setup;
    glm::vec2 at;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"top one wins", [](eng::World&) {}, kOverlap, {"Punch"}},
      {"only the lower one there", [](eng::World&) {}, kKickOnly, {"Kick"}},
      {"top deactivated", [](eng::World& w) { w.Find("Punch")->SetActive(false); }, kOverlap, {"Kick"}},
      {"top not interactable still covers",
       [](eng::World& w) { w.Find("Punch")->GetComponent<eng::Button>()->interactable = false; },
       kOverlap,
       {}},
      {"top disabled still covers",
       [](eng::World& w) { w.Find("Punch")->GetComponent<eng::Button>()->setEnabled(false); },
       kOverlap,
       {}},
      {"top not a raycast target",
       [](eng::World& w) { w.Find("Punch")->GetComponent<eng::Image>()->raycastTarget = false; },
       kOverlap,
       {"Kick"}},
      {"argument override",
       [](eng::World& w) { w.Find("Punch")->GetComponent<eng::Button>()->argument = "Special"; },
       kOverlap,
       {"Special"}},
      {"canvas deactivated", [](eng::World& w) { w.Find("Canvas")->SetActive(false); }, kOverlap, {}},
      {"nothing there", [](eng::World&) {}, glm::vec2(640, 650), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case loads the scene afresh; otherwise the setup of one case and the names it pressed
    // would carry over into the next.
    LoadFixture();
    c.setup(w.world());
    Tap(c.at);
    EXPECT_EQ(controls().pressed, c.expected);
  }
}

// HitTest takes positions from the last layout but reads activation and enabled images as they are
// now. That way a handler that hides an element exposes what lies below within the same frame,
// while an element added since then has no rectangle yet and cannot be hit.
TEST_F(Ui, HitTestsBetweenLayoutsFollowActivationAndNewElementsWaitForTheNextLayout) {
  LoadFixture();
  auto* punch = w.world().Find("Punch");
  auto* kick = w.world().Find("Kick");
  EXPECT_EQ(ui().HitTest(kOverlap), punch);
  punch->SetActive(false);  // as a handler does while the frame's events run
  EXPECT_EQ(ui().HitTest(kOverlap), kick);
  punch->SetActive(true);
  EXPECT_EQ(ui().HitTest(kOverlap), punch);
  punch->GetComponent<eng::Image>()->setEnabled(false);
  EXPECT_EQ(ui().HitTest(kOverlap), kick);
  punch->GetComponent<eng::Image>()->setEnabled(true);
  auto* cover = w.world().CreateObject("Cover");
  cover->transform().SetParent(&w.world().Find("Canvas")->transform());
  // With its default centred placement this covers x 340 to 940 and y 60 to 660, so kOverlap lies
  // inside. Being the last child of the canvas, it is above both buttons once it is laid out.
  cover->AddComponent<eng::RectTransform>()->sizeDelta = {600, 600};
  cover->AddComponent<eng::Image>();
  EXPECT_EQ(ui().HitTest(kOverlap), punch) << "not laid out yet";
  EXPECT_EQ(ui().RaycastTop(kOverlap), cover) << "a query from code lays out first";
  // The same call that gave punch two lines earlier now gives cover, because RaycastTop has
  // refreshed the layout both of them read.
  EXPECT_EQ(ui().HitTest(kOverlap), cover);
}

// A click needs the release to happen over the element that was pressed. The second touch starts
// on Punch and ends away from it, so neither the listener nor the wired handler runs again.
TEST_F(Ui, CodeListenersRunAfterTheWiredHandlerAndSlidingOffCancelsTheClick) {
  LoadFixture();
  int clicks = 0;
  w.world().Find("Punch")->GetComponent<eng::Button>()->onClick.AddListener([&] {
    ++clicks;
    // Checked inside the listener: the size is already 1 only if the wired handler has run before
    // it.
    EXPECT_EQ(controls().pressed.size(), 1u);
  });
  Tap(kOverlap);
  EXPECT_EQ(clicks, 1);
  Touch(0, kOverlap, eng::TouchPhase::Began);
  w.Frames(1);
  // The point is above the buttons, which end at y 410, and below the label, which starts at y
  // 680.
  Touch(0, {640, 650}, eng::TouchPhase::Moved);
  w.Frames(1);
  Touch(0, {640, 650}, eng::TouchPhase::Ended);
  w.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(controls().pressed.size(), 1u);
}

// The point comes back as an optional, and is empty for an object such as "Screen" that has no
// place on the screen.
TEST_F(Ui, TheAutomationPointOfAButtonIsItsCentreAndATouchThereHitsIt) {
  LoadFixture();
  auto* punch = w.world().Find("Punch");
  const auto point = ui().ScreenPointOf(*punch);
  ASSERT_TRUE(point);
  // Punch is centred 100 to the right of the middle: 640 + 100 = 740. That is also where Kick
  // ends, and the tap below still goes to Punch, the later sibling.
  EXPECT_EQ(*point, glm::vec2(740, 360));
  const auto rect = ui().ScreenRectOf(*punch);
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->x, 640.f);
  EXPECT_EQ(rect->w, 200.f);
  Tap(*point);
  EXPECT_EQ(controls().pressed, std::vector<std::string>{"Punch"});
  EXPECT_FALSE(ui().ScreenPointOf(*w.world().Find("Screen")));
}

// The laid-out point answers from the last layout; the automation point lays out first.
TEST_F(Ui, TheLaidOutPointWaitsForTheNextLayout) {
  LoadFixture();
  auto* punch = w.world().Find("Punch");
  auto* rt = punch->GetComponent<eng::RectTransform>();
  ui().Layout();
  const auto before = ui().LaidOutPointOf(*punch);
  ASSERT_TRUE(before);
  // Both anchors move together, so the size stays the same and the element shifts by a quarter of
  // the screen's width: 0.25 * 1280 = 320 pixels.
  rt->anchorMin = rt->anchorMax = rt->anchorMin + glm::vec2(0.25f, 0.f);
  // Still the old point, because nothing has laid out since the anchors changed.
  EXPECT_EQ(ui().LaidOutPointOf(*punch), before);
  const auto after = ui().ScreenPointOf(*punch);
  ASSERT_TRUE(after);
  EXPECT_GT(after->x, before->x);
  // ScreenPointOf has refreshed the layout, so the call that does not lay out now agrees with it.
  EXPECT_EQ(ui().LaidOutPointOf(*punch), after);
  EXPECT_EQ(ui().LaidOutRectOf(*punch)->x, ui().ScreenRectOf(*punch)->x);
  EXPECT_FALSE(ui().LaidOutPointOf(*w.world().Find("Screen")));
}

// Each drag carries the movement since the previous frame, not since the press: {130, 110} to
// {150, 150} gives 20,40. The release is still over PadA, so a click follows the up, and the exit
// comes last because a lifted finger hovers over nothing.
TEST_F(Ui, DragsReportTheirDeltasToThePressedElement) {
  LoadFixture();
  Touch(0, {100, 100}, eng::TouchPhase::Began);
  w.Frames(1);
  // With a finger number the question is about that finger; without one it is answered here by the
  // same single touch.
  EXPECT_TRUE(ui().IsPointerOverUI(0));
  EXPECT_TRUE(ui().IsPointerOverUI());
  Touch(0, {130, 110}, eng::TouchPhase::Moved);
  w.Frames(1);
  Touch(0, {150, 150}, eng::TouchPhase::Moved);
  w.Frames(1);
  w.Frames(1);  // held still: no drag
  Touch(0, {150, 150}, eng::TouchPhase::Ended);
  w.Frames(1);
  const std::vector<std::string> expected = {"enter:0", "down:0",  "drag:0:30,10", "drag:0:20,40",
                                             "up:0",    "click:0", "exit:0"};
  EXPECT_EQ(probe("PadA").events, expected);
  EXPECT_TRUE(probe("PadB").events.empty());
  // Without this extra frame the query below would still find finger 0 in the list.
  w.Frames(1);  // the lifted finger is listed for one more frame
  EXPECT_FALSE(ui().IsPointerOverUI(0));
}

// Press, drag and release are tracked for each finger number separately, so lifting finger 1 from
// PadA must not end the press finger 2 holds on PadB.
TEST_F(Ui, TwoFingersWorkTwoElementsAtOnce) {
  LoadFixture();
  Touch(1, {50, 50}, eng::TouchPhase::Began);
  Touch(2, {1200, 50}, eng::TouchPhase::Began);
  w.Frames(1);
  Touch(1, {60, 50}, eng::TouchPhase::Moved);
  Touch(2, {1200, 80}, eng::TouchPhase::Moved);
  w.Frames(1);
  EXPECT_TRUE(ui().IsPointerOverUI(2));
  // No touch with the number 7 was ever fed, and an unknown finger counts as being over nothing.
  EXPECT_FALSE(ui().IsPointerOverUI(7));
  Touch(1, {60, 50}, eng::TouchPhase::Ended);
  w.Frames(1);
  // The last event is still the drag, so the frame in which finger 1 was lifted added nothing to
  // PadB.
  EXPECT_EQ(probe("PadB").events.back(), "drag:2:0,30") << "finger 2 is still down";
  Touch(2, {1200, 80}, eng::TouchPhase::Ended);
  w.Frames(1);
  EXPECT_EQ(probe("PadA").events,
            (std::vector<std::string>{"enter:1", "down:1", "drag:1:10,0", "up:1", "click:1", "exit:1"}));
  EXPECT_EQ(probe("PadB").events,
            (std::vector<std::string>{"enter:2", "down:2", "drag:2:0,30", "up:2", "click:2", "exit:2"}));
}

// The amount is limited to the range 0 to 1 both when loaded from the scene and when set from
// code, and the painter gets the limited value: -0.2 arrives as 0 and 1.5 as 1.
TEST_F(Ui, FillAmountsAreClampedAndReachThePainter) {
  LoadFixture();
  auto* bar = w.world().Find("Bar")->GetComponent<eng::Image>();
  EXPECT_EQ(bar->fillAmount(), 1.f) << "1.7 from the scene";
  struct Case {
    eng::Image::FillMethod method;
    float set, expected;
  };
  for (const Case c :
       {Case{eng::Image::FillMethod::Horizontal, -0.2f, 0.f}, Case{eng::Image::FillMethod::Horizontal, 0.35f, 0.35f},
        Case{eng::Image::FillMethod::Radial360, 1.5f, 1.f}, Case{eng::Image::FillMethod::Radial360, 0.6f, 0.6f}}) {
    bar->fillMethod = c.method;
    bar->setFillAmount(c.set);
    EXPECT_EQ(bar->fillAmount(), c.expected);
    // Drops the quads of earlier frames, which would match the search below with their old fill.
    painter.quads.clear();
    w.Frames(1);
    // Quads have no name, so the bar is found by its lower-left corner. It hangs from the top-left
    // of the screen at {10, -10} and is 20 high, so its y runs from 690 to 710.
    const auto it = std::find_if(painter.quads.begin(), painter.quads.end(),
                                 [](const auto& q) { return q.corners[0] == glm::vec2(10, 690); });
    ASSERT_NE(it, painter.quads.end());
    EXPECT_EQ(it->fill, c.method);
    EXPECT_EQ(it->fillAmount, c.expected);
    // Corner 2 is the one opposite corner 0. It stays at the full 310, 710 whatever the amount:
    // the quad is not cut down, and filling is left to the painter.
    EXPECT_EQ(it->corners[2], glm::vec2(310, 710));
  }
}

// The canvas with the lower sorting order comes first although it stands later in the scene, so
// Backdrop at -3 is painted beneath Canvas at 1.
TEST_F(Ui, CanvasesDrawInSortingOrderAndChildrenInHierarchyOrder) {
  LoadFixture();
  painter.order.clear();
  painter.labels.clear();
  // Taking one button away leaves four quads on the second canvas: Punch, PadA, PadB and Bar,
  // followed by the label.
  w.world().Find("Kick")->SetActive(false);
  w.Frames(1);
  const std::vector<std::string> expected = {"canvas-3", "quad", "canvas1", "quad",
                                             "quad",     "quad", "quad",    "label:Score"};
  EXPECT_EQ(painter.order, expected);
  ASSERT_EQ(painter.labels.size(), 1u);
  EXPECT_EQ(painter.labels[0].align, eng::UiPainter::TextAlign::MiddleCenter);
  // Corner 1 is the upper left: the label is 200 wide, centred on 640 and attached to the top edge
  // at 720.
  EXPECT_EQ(painter.labels[0].corners[1], glm::vec2(540, 720));
  // Without a painter a frame still has to run through, just drawing nothing.
  ui().SetPainter(nullptr);
  painter.order.clear();
  w.Frames(1);
  EXPECT_TRUE(painter.order.empty());
}

// Transform and anchored position describe the same place and follow each other. A move through
// the transform is read back after a frame, while setAnchoredPosition shows in the transform at
// once.
TEST_F(Ui, MovingTheTransformMovesTheElementAndAnchoredPositionFollows) {
  LoadFixture();
  auto* pad = w.world().Find("PadA");
  auto* rt = pad->GetComponent<eng::RectTransform>();
  EXPECT_EQ(pad->transform().position(), glm::vec3(0, 0, 0)) << "world positions are screen pixels";
  pad->transform().setPosition({300, 200, 0});  // what a tween or game code does
  w.Frames(1);
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(300, 200));
  EXPECT_EQ(rt->ScreenBounds().x, 300.f);
  rt->setAnchoredPosition({10, 20});
  EXPECT_EQ(pad->transform().position(), glm::vec3(10, 20, 0));
  w.engine().input().SetScreenSize(2560, 1440);
  w.Frames(1);
  // A screen twice as large doubles the canvas scale, so {10, 20} in canvas units becomes {20, 40}
  // in pixels.
  EXPECT_EQ(pad->transform().position(), glm::vec3(20, 40, 0)) << "anchored position scales with the canvas";
}

// Local points count from the pivot in canvas units. On the doubled screen the pivot is at {2560,
// 0}, so {2160, 100} is {-400, 100} pixels away, which halves to {-200, 50}.
TEST_F(Ui, ScreenPointsConvertToLocalRectanglePoints) {
  LoadFixture();
  const auto& rt = *w.world().Find("PadB")->GetComponent<eng::RectTransform>();  // pivot bottom-right
  struct Case {
    glm::ivec2 screen;
    glm::vec2 point, local;
  };
  for (const Case c : {Case{{1280, 720}, {1280, 0}, {0, 0}}, Case{{1280, 720}, {880, 400}, {-400, 400}},
                       Case{{2560, 1440}, {2160, 100}, {-200, 50}}}) {
    w.engine().input().SetScreenSize(c.screen.x, c.screen.y);
    w.Frames(1);
    glm::vec2 local;
    ASSERT_TRUE(eng::UiSystem::ScreenPointToLocalPointInRectangle(rt, c.point, nullptr, local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3f);
    EXPECT_NEAR(local.y, c.local.y, 1e-3f);
  }
  // A scale of zero squeezes the rectangle to a point, so no local point can be worked out and the
  // conversion reports failure.
  w.world().Find("PadB")->transform().setLocalScale(glm::vec3(0.f));
  glm::vec2 local;
  EXPECT_FALSE(eng::UiSystem::ScreenPointToLocalPointInRectangle(rt, {0, 0}, nullptr, local));
}

// One layout to try: screen size and canvas matching, the element's anchors, pivot, position and
// size, its own scale, and the rectangle expected in pixels. On the 1920x720 screen, matching the
// width gives a scale of 1920 / 1280 = 1.5, so a 100x50 element becomes 150x75; matching the
// height gives 720 / 720 = 1.
struct RectCase {
  const char* what;
  glm::ivec2 screen;
  float match;
  glm::vec2 anchorMin, anchorMax, pivot, pos, size;
  float scale;
  eng::ScreenRect expected;
};

// Each case is also checked on a screen twice as large, where every rectangle doubles.
// clang-format off
const RectCase kRects[] = {
    {"centred", {1280, 720}, 0, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, 1, {540, 310, 200, 100}},
    {"stretched with insets", {1280, 720}, 0, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, 1, {20, 20, 1240, 680}},
    {"bottom-right corner", {1280, 720}, 0, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, 1, {1170, 10, 100, 50}},
    {"bottom-right, wide screen matching width", {1920, 720}, 0, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, 1,
     {1755, 15, 150, 75}},
    {"bottom-right, wide screen matching height", {1920, 720}, 1, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, 1,
     {1810, 10, 100, 50}},
    {"scaled about its pivot", {1280, 720}, 0, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, 2,
     {440, 260, 400, 200}},
};
// clang-format on

TEST_F(Ui, RectanglesFollowAnchorsPivotsAndTheCanvasScale) {
  auto* canvasGo = w.world().CreateObject("Canvas");
  canvasGo->AddComponent<eng::Canvas>();
  auto* panel = w.world().CreateObject("Panel");
  panel->transform().SetParent(&canvasGo->transform());
  auto* prt = panel->AddComponent<eng::RectTransform>();
  prt->sizeDelta = {400, 200};
  auto* go = w.world().CreateObject("Element");
  go->transform().SetParent(&canvasGo->transform());
  auto* rt = go->AddComponent<eng::RectTransform>();
  for (const auto& c : kRects)
    for (const int k : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.what << ", screen x" << k);
      w.engine().input().SetScreenSize(c.screen.x * k, c.screen.y * k);
      canvasGo->GetComponent<eng::Canvas>()->matchWidthOrHeight = c.match;
      rt->anchorMin = c.anchorMin;
      rt->anchorMax = c.anchorMax;
      rt->pivot = c.pivot;
      rt->setAnchoredPosition(c.pos);
      rt->sizeDelta = c.size;
      go->transform().setLocalScale(glm::vec3(c.scale));
      // Positions and sizes set by hand reach ScreenBounds through a layout; no frame is run in
      // this loop.
      ui().Layout();
      const eng::ScreenRect r = rt->ScreenBounds();
      EXPECT_NEAR(r.x, c.expected.x * k, 1e-3f);
      EXPECT_NEAR(r.y, c.expected.y * k, 1e-3f);
      EXPECT_NEAR(r.w, c.expected.w * k, 1e-3f);
      EXPECT_NEAR(r.h, c.expected.h * k, 1e-3f);
    }
  // A child in the lower-left corner of a centred 400x200 panel.
  w.engine().input().SetScreenSize(1280, 720);
  // With false the element does not try to keep its place in the world, and the values below
  // decide where it goes.
  go->transform().SetParent(&panel->transform(), false);
  go->transform().setLocalScale(glm::vec3(1.f));
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->setAnchoredPosition({0, 0});
  rt->sizeDelta = {50, 50};
  ui().Layout();
  // The panel is 400x200 around the middle of the screen, so its lower-left corner is at 640 - 200
  // = 440 and 360 - 100 = 260.
  EXPECT_EQ(rt->ScreenBounds().x, 440.f);
  EXPECT_EQ(rt->ScreenBounds().y, 260.f);
}

// Level1 covers x 2 to 4 and y -1 to 1. Level2 keeps the collider's default size but is stretched
// to twice its width, so it covers x -1 to 1 and y -0.5 to 0.5.
TEST_F(Ui, TwoDimensionalRaysHitBoxCollidersAndTheMainCameraPlacesThemOnScreen) {
  auto* a = w.world().CreateObject("Level1");
  a->transform().setPosition({3, 0, 0});
  a->AddComponent<eng::BoxCollider2D>()->size = {2, 2};
  auto* b = w.world().CreateObject("Level2");
  b->transform().setPosition({0, 0, 0});
  b->transform().setLocalScale({2, 1, 1});
  b->AddComponent<eng::BoxCollider2D>();
  struct Case {
    glm::vec2 origin, direction;
    const char* expected;
  };
  // A direction of zero asks what lies at the point itself. With a direction, the nearest box
  // along the way wins: from x -5 going right that is Level2, from x 10 going left it is Level1.
  // The ray at y 5 passes above both.
  for (const Case c :
       {Case{{3.5f, 0.5f}, {0, 0}, "Level1"}, Case{{0.9f, 0}, {0, 0}, "Level2"}, Case{{5, 0}, {0, 0}, nullptr},
        Case{{-5, 0}, {1, 0}, "Level2"}, Case{{10, 0}, {-1, 0}, "Level1"}, Case{{0, 5}, {1, 0}, nullptr}}) {
    const auto hit = eng::Physics2D::Raycast(w.world(), c.origin, c.direction);
    EXPECT_EQ(hit ? hit.collider->name() : std::string(), c.expected ? c.expected : "")
        << c.origin.x << "," << c.origin.y;
  }
  // A ray in space hits the box where it crosses the plane z = 0, so starting at z -10 gives a
  // distance of 10.
  const auto through = eng::Physics2D::Raycast(w.world(), eng::Ray{{3, 0.5f, -10}, {0, 0, 1}});
  ASSERT_TRUE(through);
  EXPECT_EQ(through.collider->name(), "Level1");
  EXPECT_NEAR(through.distance, 10.f, 1e-4f);

  auto* cam = w.world().CreateObject("Camera");
  // The tag is what makes this the main camera, through which objects without a RectTransform are
  // placed on the screen.
  cam->setTag("MainCamera");
  cam->AddComponent<eng::Camera>();
  cam->transform().setPosition({0, 0, -10});
  const auto p = ui().ScreenPointOf(*b);
  ASSERT_TRUE(p);
  // The camera looks straight at Level2, so its centre falls in the middle of the screen; Level1
  // stands 3 units to the right and has to land right of it.
  EXPECT_NEAR(p->x, 640.f, 1e-2f);
  EXPECT_NEAR(p->y, 360.f, 1e-2f);
  EXPECT_GT(ui().ScreenPointOf(*a)->x, 640.f);
}

}  // namespace
