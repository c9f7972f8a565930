/*
 * Checks the timed input script from text to effect. The parsing tests turn JSON into time-sorted
 * events, or into a one-line error that names the source and the event. The playing tests step a
 * player through chosen frame times; it feeds touches and keys into a real Input and passes calls,
 * sets and store writes to a fake host that records them. An event takes effect in the first frame
 * at or after its time, so the frame times in each table decide what is seen and when.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "support/LogCapture.h"

namespace eng {
namespace {

// Stands in for the running game: lookups answer from maps the test fills, and the other requests
// are only recorded, in order of arrival. A name missing from a map gives nullopt, which is how a
// test plays an object that does not exist.
class FakeHost : public InputScriptHost {
 public:
  std::map<std::string, glm::vec2> points;
  std::map<std::string, ScreenRect> rects;
  std::map<std::string, int> rectQueries;
  std::vector<std::pair<std::string, CallArg>> calls;
  std::vector<std::pair<std::string, nlohmann::json>> sets;
  std::vector<nlohmann::json> stores;

  std::optional<glm::vec2> ScreenPointOf(const std::string& name) override {
    const auto it = points.find(name);
    return it == points.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<ScreenRect> ScreenRectOf(const std::string& name) override {
    // Counted before the lookup, so a query for an unknown name counts too.
    ++rectQueries[name];
    const auto it = rects.find(name);
    return it == rects.end() ? std::nullopt : std::optional(it->second);
  }
  void Call(const std::string& target, const CallArg& arg) override { calls.emplace_back(target, arg); }
  void Set(const std::string& target, const nlohmann::json& value) override { sets.emplace_back(target, value); }
  void Store(const nlohmann::json& values) override { stores.push_back(values); }
};

// A game loop in miniature: the script feeds, then the frame begins.
class ScriptRun {
 public:
  // The host is handed to the player's constructor, and members are built in the order they are
  // declared, so `host` must stay above `player`.
  explicit ScriptRun(const std::string& json) : player(InputScript::Parse(json, "test.json"), host) {}

  // Plays one frame at the absolute time `now`, in seconds. The frame length is the distance from
  // the previous call, or from 0 for the first one, so times within a test must not run backwards.
  void At(double now) {
    player.Update(now, input);
    input.BeginFrame(static_cast<float>(now - last_));
    last_ = now;
  }

  FakeHost host;
  Input input;
  InputScriptPlayer player;

 private:
  double last_ = 0.0;
};

// Gives the parser's message, or a marker text that matches no expected problem, so input that is
// wrongly accepted fails the caller's check. Another exception type is not caught here and fails
// the test by itself.
std::string ParseError(const std::string& json) {
  try {
    InputScript::Parse(json, "bad.json");
  } catch (const InputScriptError& e) {
    return e.what();
  }
  return "(no error)";
}

// ------------------------------------------------------------------ parsing

TEST(InputScriptParse, ReadsEveryKindOfEventAndSortsStablyByTime) {
  // The times are 2, 1, 2, 0.5 and 1 in file order. Sorted, the event at 0.5 comes first, and
  // events with equal times keep their file order.
  const InputScript script = InputScript::Parse(R"([
    {"at": 2, "call": "Hero/Health.Damage", "arg": "fire"},
    {"at": 1, "press": "Play"},
    {"at": 2, "key": "escape", "hold": 0.2},
    {"at": 0.5, "drag": {"on": "Stick", "from": [0.5, 0.5], "to": [0.5, 1.0], "for": 2.0}},
    {"at": 1, "touch": [{"id": 3, "x": 0.8, "y": 0.9, "phase": "canceled"}]}
  ])",
                                                "ok.json");
  const auto& events = script.events();
  ASSERT_EQ(events.size(), 5u);
  // Each event keeps its position in the file as `index`, so the sorted list reads 3 (0.5 s), 1
  // and 4 (1 s), 0 and 2 (2 s). An unstable sort could swap the pairs.
  const std::vector<std::size_t> order{3, 1, 4, 0, 2};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(events[i].index, order[i]) << i;

  const auto& drag = std::get<ScriptDrag>(events[0].action);
  EXPECT_EQ(drag.object, "Stick");
  // The finger id is optional; without one the player picks a finger when the drag starts.
  EXPECT_FALSE(drag.id.has_value());
  EXPECT_EQ(drag.to, glm::vec2(0.5f, 1.0f));
  EXPECT_DOUBLE_EQ(drag.duration, 2.0);
  EXPECT_EQ(std::get<ScriptPress>(events[1].action).object, "Play");
  const auto& touch = std::get<ScriptTouches>(events[2].action).points.at(0);
  EXPECT_EQ(touch.id, 3);
  EXPECT_EQ(touch.position, glm::vec2(0.8f, 0.9f));
  EXPECT_EQ(touch.phase, TouchPhase::Canceled);
  EXPECT_EQ(std::get<ScriptCall>(events[3].action).arg, CallArg(std::string("fire")));
  const auto& key = std::get<ScriptKey>(events[4].action);
  EXPECT_EQ(key.key, KeyCode::Escape);
  EXPECT_DOUBLE_EQ(key.hold, 0.2);
  EXPECT_DOUBLE_EQ(events[4].at, 2.0);
}

TEST(InputScriptParse, BadEventsNameTheirIndexAndTheProblemOnOneLine) {
  // A valid event with a trailing comma. Putting it in front moves the bad event along, so `ok +
  // ok` plus a bad one must report index 2, which shows that the reported index is not simply 0.
  const std::string ok = R"({"at": 0, "press": "Play"}, )";
  const struct {
    std::string events;
    // Zero-based position of the bad event in the array.
    int index;
    std::string problem;
  } cases[] = {
      {R"({"press": "Play"})", 0, R"(missing "at")"},
      {ok + R"({"at": -1, "press": "Play"})", 1, R"("at" must not be negative)"},
      {R"({"at": "1", "press": "Play"})", 0, R"("at" must be a number)"},
      {R"(7)", 0, "an event must be an object"},
      {ok + R"({"at": 1})", 1, "no action"},
      {R"({"at": 1, "press": "Play", "key": "Escape"})", 0, "several actions"},
      {ok + ok + R"({"at": 1, "key": "Esc"})", 2, R"(unknown key name "Esc")"},
      {R"({"at": 1, "key": "Escape", "hold": -0.5})", 0, R"("hold" must not be negative)"},
      {R"({"at": 1, "press": ""})", 0, R"("press" must be a non-empty string)"},
      {R"({"at": 1, "press": "Play", "hold": 1})", 0, R"(unknown member "hold")"},
      {R"({"at": 1, "touch": [{"id": 0, "x": 0.5, "y": 0.5, "phase": "pressed"}]})", 0, R"(bad touch phase "pressed")"},
      {R"({"at": 1, "touch": [{"id": 0, "x": 1.5, "y": 0.5, "phase": "began"}]})", 0, "within 0..1"},
      {R"({"at": 1, "touch": [{"id": -1, "x": 0.5, "y": 0.5, "phase": "began"}]})", 0, "non-negative integer"},
      {R"({"at": 1, "touch": []})", 0, "non-empty array"},
      {ok + R"({"at": 1, "drag": {"from": [0.5], "to": [0.5, 1], "for": 1}})", 1,
       R"("from" must be an array of two numbers)"},
      {R"({"at": 1, "drag": {"from": [0.5, 0.5], "to": [0.5, "top"], "for": 1}})", 0, R"("to" coordinate)"},
      {R"({"at": 1, "drag": {"from": [0.5, 0.5], "to": [0.5, 1]}})", 0, R"(needs "for")"},
      {R"({"at": 1, "drag": {"from": [0, 0], "to": [1, 1], "for": 1, "speed": 2}})", 0, R"(unknown member "speed")"},
      {R"({"at": 1, "call": "Hero/Health.Damage", "arg": 2.5})", 0, R"("arg" must be a string or an integer)"},
      {R"({"at": 1, "call": "Hero/Health.Damage", "arg": true})", 0, R"("arg" must be a string or an integer)"},
      {R"({"at": 1, "call": "Health.Damage"})", 0, "is not OBJECT/Component.Method"},
      {R"({"at": 1, "set": "Hero/Transform.position"})", 0, R"(a "set" event needs "value")"},
      {R"({"at": 1, "set": "Hero.position", "value": 1})", 0, "is not OBJECT/Component.Field or Class::StaticField"},
      {R"({"at": 1, "set": "Hero::", "value": 1})", 0, "is not OBJECT/Component.Field or Class::StaticField"},
      {R"({"at": 1, "set": 3, "value": 1})", 0, R"("set" must be a non-empty string)"},
      {R"({"at": 1, "set": "A/B.c", "value": 1, "arg": 2})", 0, R"(unknown member "arg")"},
      {R"({"at": 1, "store": {}})", 0, R"("store" must be a non-empty object of KEY: value, not an empty one)"},
      {R"({"at": 1, "store": [1]})", 0, R"("store" must be a non-empty object)"},
      {R"({"at": 1, "store": {"Coins": 5}, "set": "A/B.c", "value": 1})", 0, "several actions"},
  };
  for (const auto& c : cases) {
    // The table holds only the events; the brackets added here make them the array that the parser
    // expects.
    const std::string message = ParseError("[" + c.events + "]");
    SCOPED_TRACE(c.events);
    // Source name, index and colon are checked as one piece, so the message must place the fault
    // before describing it.
    EXPECT_NE(message.find("bad.json: event[" + std::to_string(c.index) + "]: "), std::string::npos) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(InputScriptParse, BadDocumentsNameTheFileAndTheProblem) {
  // These texts fail before any single event can be blamed, so no index is expected, just the file
  // name and each listed fragment. A number too large for a double and arrays nested 300 deep,
  // past the limit of 256, both count as malformed JSON.
  const struct {
    std::string text;
    std::vector<std::string> mentions;
  } cases[] = {
      {R"({"at": 1, "press": "Play"})", {"bad.json: ", "JSON array of events, not object"}},
      {"[{\"at\": 1,\n \"press\": }]", {"bad.json: ", "malformed JSON", "line 2, column"}},
      {"", {"bad.json: ", "malformed JSON"}},
      {R"([{"at": 1e99999, "press": "Play"}])", {"bad.json: ", "malformed JSON", "number overflow"}},
      {std::string(300, '[') + std::string(300, ']'), {"bad.json: ", "malformed JSON", "nested more than 256 deep"}},
  };
  for (const auto& c : cases) {
    const std::string message = ParseError(c.text);
    for (const std::string& mention : c.mentions) EXPECT_NE(message.find(mention), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(InputScriptParse, LoadsAFileAndNamesAMissingOne) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "input_script_load.json";
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before it is loaded below.
  std::ofstream(path) << R"([{"at": 0.25, "call": "Menu/Menu.Open", "arg": -3}])";
  const InputScript script = InputScript::Load(path);
  ASSERT_EQ(script.events().size(), 1u);
  EXPECT_EQ(std::get<ScriptCall>(script.events()[0].action).arg, CallArg(-3));
  EXPECT_EQ(script.sourceName(), path.string());
  // Removing the file makes the same path serve as the missing one in the second half.
  std::filesystem::remove(path);

  try {
    InputScript::Load(path);
    FAIL() << "a missing file must not load";
  } catch (const InputScriptError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("no such file"), std::string::npos) << e.what();
  }
}

// ------------------------------------------------------------------ playing

TEST(InputScriptPlayer, PressTapsTheObjectInTheFirstFrameAtOrAfterItsTime) {
  // The press is due at 0.3, between two frames: 0.25 is too early, so the finger goes down at 0.5
  // and lifts in the frame after that, at 0.75. As the first touch it also drives mouse button 0.
  ScriptRun run(R"([{"at": 0.3, "press": "Play"}])");
  run.host.points["Play"] = {640, 200};
  const struct {
    double now;
    int touches;
    TouchPhase phase;
    bool pointerDown, pointerUp;
  } frames[] = {
      {0.00, 0, {}, false, false},
      {0.25, 0, {}, false, false},
      {0.50, 1, TouchPhase::Began, true, false},
      {0.75, 1, TouchPhase::Ended, false, true},
      {1.00, 0, {}, false, false},
  };
  for (const auto& f : frames) {
    run.At(f.now);
    SCOPED_TRACE(f.now);
    ASSERT_EQ(run.input.touchCount(), f.touches);
    EXPECT_EQ(run.input.GetMouseButtonDown(0), f.pointerDown);
    EXPECT_EQ(run.input.GetMouseButtonUp(0), f.pointerUp);
    // Without a touch there is nothing to read, and the `{}` phase in those rows is a mere filler.
    if (f.touches == 0) continue;
    EXPECT_EQ(run.input.GetTouch(0).phase, f.phase);
    EXPECT_EQ(run.input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(run.input.GetTouch(0).position, glm::vec2(640, 200));
  }
  // The script is finished in the frame that shows the lift, though one more frame was played
  // here.
  EXPECT_TRUE(run.player.Finished());
}

// The drag holds finger 0 until after 1.0, so the press at 0.5 gets finger 1. In the next frame
// that finger is just lifting and still counts as in use, so B gets finger 2.
TEST(InputScriptPlayer, PressUsesTheLowestFingerNotInUse) {
  ScriptRun run(R"([
    {"at": 0.0, "drag": {"from": [0.1, 0.1], "to": [0.2, 0.1], "for": 1.0}},
    {"at": 0.5, "press": "A"},
    {"at": 0.6, "press": "B"},
    {"at": 2.0, "press": "A"}
  ])");
  run.host.points = {{"A", {100, 100}}, {"B", {200, 100}}};
  // Finds the finger that went down at a point in this very frame; a touch that is merely held or
  // lifting there does not match. -1 means none.
  auto fingerAt = [&](glm::vec2 position) {
    for (const Touch& t : run.input.touches()) {
      if (t.position == position && t.phase == TouchPhase::Began) return t.fingerId;
    }
    return -1;
  };
  run.At(0.0);
  run.At(0.5);
  EXPECT_EQ(fingerAt({100, 100}), 1) << "finger 0 drags";
  run.At(0.6);
  EXPECT_EQ(fingerAt({200, 100}), 2) << "finger 1 is still lifting in this frame";
  // Runs the drag out: it reaches its end at 1.0, lifts at 1.1 and is gone by 1.2. By then both
  // presses have lifted as well.
  for (double now : {0.7, 1.0, 1.1, 1.2}) run.At(now);
  run.At(2.0);
  EXPECT_EQ(fingerAt({100, 100}), 0) << "all fingers are free again";
}

TEST(InputScriptPlayer, DragOnAnObjectMovesLinearlyInsideItsRectangleAndLiftsAtTheEnd) {
  ScriptRun run(R"([{"at": 1.0, "drag": {"on": "Stick", "from": [0.5, 0.5], "to": [0.5, 1.0], "for": 1.0}}])");
  // Left 100, top or bottom edge 200, width 200, height 100. The drag's fractions map to x = 100 +
  // 0.5 * 200 = 200, and y runs from 200 + 0.5 * 100 = 250 to 200 + 1.0 * 100 = 300.
  run.host.rects["Stick"] = ScreenRect{100, 200, 200, 100};
  // One tenth of the way, at 1.1, gives y = 250 + 0.1 * 50 = 255. The frame at 2.05 lies past the
  // end at 2.0: it holds the finger at 300, still as Moved, and the lift follows one frame later.
  // So the end point is shown before the finger goes up.
  const struct {
    double now;
    TouchPhase phase;
    float y;
  } frames[] = {
      {1.0, TouchPhase::Began, 250.0f}, {1.1, TouchPhase::Moved, 255.0f},  {1.5, TouchPhase::Moved, 275.0f},
      {1.9, TouchPhase::Moved, 295.0f}, {2.05, TouchPhase::Moved, 300.0f}, {2.1, TouchPhase::Ended, 300.0f},
  };
  run.At(0.5);
  EXPECT_EQ(run.input.touchCount(), 0);
  for (const auto& f : frames) {
    run.At(f.now);
    SCOPED_TRACE(f.now);
    ASSERT_EQ(run.input.touchCount(), 1);
    const Touch& touch = run.input.GetTouch(0);
    EXPECT_EQ(touch.phase, f.phase);
    EXPECT_FLOAT_EQ(touch.position.x, 200.0f);
    // The progress comes from differences of times such as 1.1 - 1.0, which are not exact in
    // binary, hence the tolerance.
    EXPECT_NEAR(touch.position.y, f.y, 1e-3f);
  }
  EXPECT_TRUE(run.player.Finished());
  run.At(2.2);
  EXPECT_EQ(run.input.touchCount(), 0);
  EXPECT_EQ(run.host.rectQueries["Stick"], 1) << "the rectangle is asked for once, at the start";
}

TEST(InputScriptPlayer, DragWithoutAnObjectUsesScreenCoordinates) {
  ScriptRun run(R"([{"at": 0, "drag": {"id": 4, "from": [0.1, 0.2], "to": [0.3, 0.2], "for": 0.5}}])");
  // Set before the first frame, because the fractions are scaled by the screen size: 0.1 * 1000
  // and 0.2 * 500 both give 100. Half of the 0.5 s later x is at 0.2 * 1000 = 200.
  run.input.SetScreenSize(1000, 500);
  run.At(0.0);
  ASSERT_EQ(run.input.touchCount(), 1);
  EXPECT_EQ(run.input.GetTouch(0).fingerId, 4);
  EXPECT_EQ(run.input.GetTouch(0).position, glm::vec2(100, 100));
  run.At(0.25);
  EXPECT_EQ(run.input.GetTouch(0).position, glm::vec2(200, 100));
  EXPECT_EQ(run.input.GetTouch(0).deltaPosition, glm::vec2(100, 0));
}

TEST(InputScriptPlayer, CallsReachTheHostInTheFrameOfTheirTime) {
  ScriptRun run(R"([
    {"at": 0.2, "call": "Hero/Health.Damage", "arg": 25},
    {"at": 0.2, "call": "Hud/Hud.Show", "arg": "score"},
    {"at": 0.4, "call": "Level/Level.Restart"}
  ])");
  // Two calls due at 0.2 arrive in one frame and in file order. The one due at 0.4 has no frame of
  // its own and arrives at 0.5; having no "arg", it carries the empty alternative.
  const struct {
    double now;
    std::vector<std::pair<std::string, CallArg>> calls;
  } frames[] = {
      {0.1, {}},
      {0.2, {{"Hero/Health.Damage", 25}, {"Hud/Hud.Show", std::string("score")}}},
      {0.3, {}},
      {0.5, {{"Level/Level.Restart", std::monostate{}}}},
  };
  for (const auto& f : frames) {
    // Cleared ahead of each frame, so the comparison covers the calls of that frame alone and
    // would catch one that is repeated.
    run.host.calls.clear();
    run.At(f.now);
    EXPECT_EQ(run.host.calls, f.calls) << "at " << f.now;
  }
}

// Sets and store writes go to the host in file order with the calls due in the same frame.
TEST(InputScriptPlayer, SetsAndStoreWritesReachTheHostInTheFrameOfTheirTime) {
  // The store write stands first in the file but is due last, so the order of arrival follows the
  // times, and file order settles the tie between the two sets.
  ScriptRun run(R"([
    {"at": 0.3, "store": {"Coins": 500, "Volume": 0.5, "Name": "Ada"}},
    {"at": 0.2, "set": "Enemies/Enemy[2]/Transform.position", "value": [1, 2, 3]},
    {"at": 0.2, "set": "EnemyController::NoOfEnemiesDead", "value": 4}
  ])");
  run.At(0.1);
  EXPECT_TRUE(run.host.sets.empty());
  run.At(0.2);
  using Sets = std::vector<std::pair<std::string, nlohmann::json>>;
  EXPECT_EQ(run.host.sets, (Sets{{"Enemies/Enemy[2]/Transform.position", nlohmann::json::array({1, 2, 3})},
                                 {"EnemyController::NoOfEnemiesDead", 4}}));
  EXPECT_TRUE(run.host.stores.empty());
  run.At(0.35);
  // The three keys of one event arrive together in a single Store call.
  ASSERT_EQ(run.host.stores.size(), 1u);
  EXPECT_EQ(run.host.stores[0], nlohmann::json::parse(R"({"Coins": 500, "Volume": 0.5, "Name": "Ada"})"));
  EXPECT_TRUE(run.player.Finished());
}

TEST(InputScriptPlayer, KeyIsHeldForItsHoldTime) {
  // With a hold of 0.2 the key goes down at 0.5 and is up again in the frame at 0.7. Without one
  // it is held for a single frame and released in the next, whatever the frame length.
  const struct {
    const char* event;
    std::vector<double> frames;
    std::vector<bool> held;
  } cases[] = {
      {R"({"at": 0.5, "key": "Escape", "hold": 0.2})", {0.4, 0.5, 0.6, 0.7, 0.8}, {false, true, true, false, false}},
      {R"({"at": 0.5, "key": "Escape"})", {0.4, 0.5, 0.6, 0.7}, {false, true, false, false}},
  };
  for (const auto& c : cases) {
    ScriptRun run(std::string("[") + c.event + "]");
    bool wasHeld = false;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      run.At(c.frames[i]);
      SCOPED_TRACE(std::string(c.event) + " at " + std::to_string(c.frames[i]));
      EXPECT_EQ(run.input.GetKey(KeyCode::Escape), c.held[i]);
      // The down and up edges follow from the held state of this frame and the one before, so the
      // table needs to list just the held state.
      EXPECT_EQ(run.input.BackKeyDown(), c.held[i] && !wasHeld);
      EXPECT_EQ(run.input.GetKeyUp(KeyCode::Escape), !c.held[i] && wasHeld);
      wasHeld = c.held[i];
    }
    EXPECT_TRUE(run.player.Finished());
  }
}

TEST(InputScriptPlayer, RawTouchesUseNormalisedScreenCoordinates) {
  // The screen size is left at its default of 1280 by 720, so 0.25 and 0.5 become 320 and 360, and
  // 0.5 and 0.75 become 640 and 540. Each phase is scripted by its own event, including the lift.
  ScriptRun run(R"([
    {"at": 0.0, "touch": [{"id": 2, "x": 0.25, "y": 0.5, "phase": "began"}]},
    {"at": 0.1, "touch": [{"id": 2, "x": 0.5, "y": 0.75, "phase": "moved"}]},
    {"at": 0.2, "touch": [{"id": 2, "x": 0.5, "y": 0.75, "phase": "ended"}]}
  ])");
  const struct {
    double now;
    TouchPhase phase;
    glm::vec2 position;
  } frames[] = {
      {0.0, TouchPhase::Began, {320, 360}},
      {0.1, TouchPhase::Moved, {640, 540}},
      {0.2, TouchPhase::Ended, {640, 540}},
  };
  for (const auto& f : frames) {
    run.At(f.now);
    ASSERT_EQ(run.input.touchCount(), 1) << f.now;
    EXPECT_EQ(run.input.GetTouch(0).fingerId, 2);
    EXPECT_EQ(run.input.GetTouch(0).phase, f.phase) << f.now;
    EXPECT_EQ(run.input.GetTouch(0).position, f.position) << f.now;
  }
}

TEST(InputScriptPlayer, MissingObjectsWarnAndTheScriptGoesOn) {
  skytest::LogCapture log;
  // Three events share the time 0.5. The two whose objects are unknown must not keep the call
  // after them from reaching the host.
  ScriptRun run(R"([
    {"at": 0.5, "press": "Ghost"},
    {"at": 0.5, "drag": {"on": "Nowhere", "from": [0, 0], "to": [1, 1], "for": 1}},
    {"at": 0.5, "call": "Menu/Menu.Open"},
    {"at": 1.0, "press": "Play"}
  ])");
  run.host.points["Play"] = {10, 20};
  run.At(0.5);
  EXPECT_EQ(run.input.touchCount(), 0);
  EXPECT_EQ(run.host.calls.size(), 1u);
  const std::string text = log.All();
  EXPECT_NE(text.find("\"Ghost\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"Nowhere\""), std::string::npos) << text;
  // The warning gives the time with three decimals.
  EXPECT_NE(text.find("0.500"), std::string::npos) << text;
  // The press at 1.0 is still to come; skipped events do not end the script early.
  EXPECT_FALSE(run.player.Finished());
  run.At(1.0);
  ASSERT_EQ(run.input.touchCount(), 1);
  EXPECT_EQ(run.input.GetTouch(0).position, glm::vec2(10, 20));
  run.At(1.1);
  EXPECT_TRUE(run.player.Finished());
}

}  // namespace
}  // namespace eng
