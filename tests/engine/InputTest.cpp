/*
 * Checks the input state that a game reads each frame. Events are fed at any moment and queue up;
 * BeginFrame turns them into the state of the next frame, which the getters then report until
 * BeginFrame runs again. A press and a release of the same key, finger or pointer are spread over
 * two frames so that neither is lost. Touches and the mouse share one primary pointer, and keys,
 * sticks and mouse movement share the named axes, so many tests check how one source gives way to
 * another.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "support/LogCapture.h"

namespace eng {
namespace {

// One frame at 60 frames per second, in seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Advances time with nothing newly fed. Events that are still queued take effect in the first of
// these frames.
void Frames(Input& input, int count, float dt = kFrame) {
  for (int i = 0; i < count; ++i) input.BeginFrame(dt);
}

// ------------------------------------------------------------------ key names

TEST(InputKeyCode, NamesResolveCaseInsensitively) {
  const struct {
    const char* name;
    KeyCode key;
  } cases[] = {
      {"Escape", KeyCode::Escape},
      {"escape", KeyCode::Escape},
      {"SPACE", KeyCode::Space},
      {"a", KeyCode::A},
      {"Z", KeyCode::Z},
      {"Alpha1", KeyCode::Alpha1},
      {"alpha0", KeyCode::Alpha0},
      {"UpArrow", KeyCode::UpArrow},
      {"f12", KeyCode::F12},
      {"LeftControl", KeyCode::LeftControl},
      {"JoystickButton15", KeyCode::JoystickButton15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
  }
}

TEST(InputKeyCode, UnknownNamesAreRejected) {
  // A name has to match as a whole apart from its case: short forms, numbers just past the last
  // key of a row and a trailing space are all refused.
  for (const char* name : {"", "Esc", "Up", "Alpha10", "F13", "JoystickButton16", "Escape ", "AA"}) {
    EXPECT_FALSE(KeyCodeFromName(name).has_value()) << '"' << name << '"';
  }
}

// Walks the enum by number, so a key added without a name, or with the name of another key, fails
// here. It relies on the key codes running from 0 to kKeyCodeCount - 1 without gaps.
TEST(InputKeyCode, EveryKeyHasADistinctNameThatLeadsBackToIt) {
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    const std::string name(KeyCodeName(key));
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(KeyCodeFromName(name), key) << name;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name;
    seen.push_back(name);
  }
  EXPECT_EQ(KeyCodeName(KeyCode::JoystickButton15), "JoystickButton15");
  // The count itself is one past the last key and gives an empty name.
  EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(kKeyCodeCount)), "");
}

// ------------------------------------------------------------------ keys

TEST(InputKeys, DownAndUpLastExactlyOneFrameAndHeldLastsInBetween) {
  Input input;
  // Feeding merely queues the event, so the key still reads as up until BeginFrame.
  input.FeedKey(KeyCode::Space, true);
  EXPECT_FALSE(input.GetKey(KeyCode::Space)) << "fed events wait for the next frame";

  struct Expect {
    bool held, down, up;
  };
  // Checks the three views of one key together, as they must agree in each frame: down implies
  // held, and up implies not held.
  auto check = [&](Expect e, const char* when) {
    EXPECT_EQ(input.GetKey(KeyCode::Space), e.held) << when;
    EXPECT_EQ(input.GetKeyDown(KeyCode::Space), e.down) << when;
    EXPECT_EQ(input.GetKeyUp(KeyCode::Space), e.up) << when;
  };
  input.BeginFrame(kFrame);
  check({true, true, false}, "frame of the press");
  input.BeginFrame(kFrame);
  check({true, false, false}, "held");
  input.FeedKey(KeyCode::Space, true);  // auto-repeat is not a new press
  input.BeginFrame(kFrame);
  check({true, false, false}, "repeat");
  input.FeedKey(KeyCode::Space, false);
  input.BeginFrame(kFrame);
  check({false, false, true}, "frame of the release");
  input.BeginFrame(kFrame);
  check({false, false, false}, "after");
  EXPECT_FALSE(input.GetKey(KeyCode::Return));
}

TEST(InputKeys, PressAndReleaseBetweenTwoFramesAreBothSeen) {
  Input input;
  // Both events of E wait for the same frame. It shows the press and keeps the release for the
  // next one; otherwise a quick tap would leave no trace. Q has no such conflict and goes down at
  // once.
  input.FeedKey(KeyCode::E, true);
  input.FeedKey(KeyCode::E, false);
  input.FeedKey(KeyCode::Q, true);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Q)) << "another key is not held back";
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::E));
  EXPECT_FALSE(input.GetKey(KeyCode::E));
  EXPECT_TRUE(input.GetKey(KeyCode::Q));
}

TEST(InputKeys, EscapeIsTheBackKey) {
  Input input;
  // Backspace is the negative case: despite the name it must not act as the back key.
  input.FeedKey(KeyCode::Backspace, true);
  input.BeginFrame(kFrame);
  EXPECT_FALSE(input.BackKeyDown());
  input.FeedKey(KeyCode::Escape, true);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.BackKeyDown());
  input.BeginFrame(kFrame);
  EXPECT_FALSE(input.BackKeyDown()) << "only in the frame it went down";
}

TEST(InputKeys, AnyKeyDownCountsKeysAndMouseButtonsOnlyInTheirFirstFrame) {
  Input input;
  input.BeginFrame(kFrame);
  EXPECT_FALSE(input.AnyKeyDown());
  // Gamepad buttons are key codes too, so they count as keys here.
  input.FeedKey(KeyCode::JoystickButton2, true);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.AnyKeyDown());
  input.BeginFrame(kFrame);
  EXPECT_FALSE(input.AnyKeyDown());
  // The gamepad button is still held at this point, so the result below comes from the new mouse
  // press.
  input.FeedMouseButton(1, true);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.AnyKeyDown());
}

// ------------------------------------------------------------------ touches

TEST(InputTouches, PhasesAdvanceAndDeltaIsTheMovementSinceLastFrame) {
  Input input;
  struct Step {
    // What is fed ahead of this frame: nothing, one event or several.
    std::vector<std::pair<glm::vec2, TouchPhase>> feed;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
  };
  // Movement is measured from the position shown in the previous frame. With two moves in one
  // frame the last position wins and the delta spans both: (130, 100) - (110, 95) = (20, 5). A
  // frame without events turns the touch Stationary, and the lift still carries its own last
  // movement.
  const Step steps[] = {
      {{{{100, 100}, TouchPhase::Began}}, TouchPhase::Began, {100, 100}, {0, 0}},
      {{}, TouchPhase::Stationary, {100, 100}, {0, 0}},
      {{{{110, 95}, TouchPhase::Moved}}, TouchPhase::Moved, {110, 95}, {10, -5}},
      {{{{120, 95}, TouchPhase::Moved}, {{130, 100}, TouchPhase::Moved}}, TouchPhase::Moved, {130, 100}, {20, 5}},
      {{}, TouchPhase::Stationary, {130, 100}, {0, 0}},
      {{{{140, 100}, TouchPhase::Ended}}, TouchPhase::Ended, {140, 100}, {10, 0}},
  };
  int frame = 0;
  for (const Step& step : steps) {
    for (const auto& [position, phase] : step.feed) input.FeedTouch(4, position, phase);
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.touchCount(), 1) << "frame " << frame;
    const Touch& touch = input.GetTouch(0);
    EXPECT_EQ(touch.fingerId, 4);
    EXPECT_EQ(touch.phase, step.phase) << "frame " << frame;
    EXPECT_EQ(touch.position, step.position) << "frame " << frame;
    EXPECT_EQ(touch.deltaPosition, step.delta) << "frame " << frame;
    ++frame;
  }
  input.BeginFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 0) << "an ended touch is shown for one frame only";
  // Reading past the last touch throws instead of returning an empty touch.
  EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

TEST(InputTouches, BeganAndEndedBeforeOneFrameShowInTwoFrames) {
  // Both ways of ending a touch are held back in the same manner.
  for (TouchPhase lift : {TouchPhase::Ended, TouchPhase::Canceled}) {
    Input input;
    input.FeedTouch(0, {50, 60}, TouchPhase::Began);
    // The lift comes with a new position, which must survive the wait and show in the second
    // frame.
    input.FeedTouch(0, {52, 60}, lift);
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, lift);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(52, 60));
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
  }
}

TEST(InputTouches, FingersAreIndependentAndKeepTheirOrder) {
  Input input;
  input.FeedTouch(0, {10, 10}, TouchPhase::Began);
  input.BeginFrame(kFrame);
  // The new finger is fed before the move of finger 0, yet finger 0 stays first: the order is that
  // of going down, not of the latest events.
  input.FeedTouch(1, {500, 300}, TouchPhase::Began);
  input.FeedTouch(0, {20, 10}, TouchPhase::Moved);
  input.BeginFrame(kFrame);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  input.FeedTouch(0, {20, 10}, TouchPhase::Ended);
  input.BeginFrame(kFrame);
  // The first of these two frames shows finger 0 as Ended, the second drops it. Finger 1 then
  // moves up to index 0, so an index must not be kept as the identity of a finger across frames.
  input.BeginFrame(kFrame);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].fingerId, 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
}

// ------------------------------------------------------------------ pointer

TEST(InputPointer, FirstTouchDrivesThePrimaryPointer) {
  Input input;
  // The finger id is 7, so the pointer follows the finger that touched first and not a fixed id.
  input.FeedTouch(7, {300, 400}, TouchPhase::Began);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(300, 400));

  input.FeedTouch(8, {900, 100}, TouchPhase::Began);  // a second finger never moves the pointer
  input.FeedTouch(7, {330, 380}, TouchPhase::Moved);
  input.BeginFrame(kFrame);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(330, 380));
  // Mouse axes are a tenth of the movement in pixels: (330 - 300) * 0.1 = 3 and (380 - 400) * 0.1
  // = -2. The pointer's movement by touch counts like that of a mouse.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2.0f);

  input.FeedTouch(7, {330, 380}, TouchPhase::Ended);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));

  // Finger 8 is still down and now moves alone. It does not inherit the pointer, which stays where
  // finger 7 lifted.
  input.FeedTouch(8, {950, 100}, TouchPhase::Moved);
  input.BeginFrame(kFrame);
  EXPECT_FALSE(input.GetMouseButton(0)) << "the remaining second finger does not press the pointer";
  EXPECT_EQ(input.mousePosition(), glm::vec2(330, 380));
  EXPECT_EQ(input.touchCount(), 1) << "touches are not doubled by the pointer";
}

TEST(InputPointer, HeldMouseButtonShowsAsOneSyntheticTouch) {
  Input input;
  // Gives the pointer a known place first, so the press that follows starts with a delta of zero.
  input.FeedMouseMove({200, 100});
  input.BeginFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 0) << "a hovering mouse is not a touch";

  struct Step {
    glm::vec2 move;
    int button;  // +1 press, -1 release, 0 none
    TouchPhase phase;
    glm::vec2 delta;
  };
  // The held left button follows the phases of a real finger. In the last step move and release
  // fall into one frame, and the touch ends at the new position with the movement of that frame,
  // (10, 0).
  const Step steps[] = {
      {{200, 100}, +1, TouchPhase::Began, {0, 0}},
      {{200, 100}, 0, TouchPhase::Stationary, {0, 0}},
      {{230, 140}, 0, TouchPhase::Moved, {30, 40}},
      {{240, 140}, -1, TouchPhase::Ended, {10, 0}},
  };
  for (const Step& step : steps) {
    // The position is fed in each step, even unchanged; a move to the same place leaves the touch
    // Stationary.
    input.FeedMouseMove(step.move);
    if (step.button != 0) input.FeedMouseButton(0, step.button > 0);
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    const Touch& touch = input.GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.phase, step.phase);
    EXPECT_EQ(touch.position, step.move);
    EXPECT_EQ(touch.deltaPosition, step.delta);
  }
  input.BeginFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputPointer, FedTouchesReplaceTheSyntheticTouchAndAreNotCountedTwice) {
  Input input;
  input.FeedMouseMove({10, 10});
  // The button is not released anywhere in this test, so the pointer is still pressed by the mouse
  // when the fingers arrive.
  input.FeedMouseButton(0, true);
  input.BeginFrame(kFrame);
  ASSERT_EQ(input.touchCount(), 1);

  input.FeedTouch(3, {600, 300}, TouchPhase::Began);
  input.FeedTouch(5, {700, 300}, TouchPhase::Began);
  input.BeginFrame(kFrame);
  ASSERT_EQ(input.touchCount(), 2) << "only the fed touches, no synthetic one";
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(1).fingerId, 5);
  EXPECT_TRUE(input.GetMouseButtonUp(0)) << "the mouse's press is let go before the finger takes over";

  // Nothing new is fed: the press of finger 3 was held back a frame so that the mouse's release
  // could be seen, and the pointer jumps to the finger only now.
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(600, 300));
}

TEST(InputPointer, ReleaseAndNextFingersPressInOneFrameShowInTwoFrames) {
  Input input;
  input.FeedTouch(0, {100, 100}, TouchPhase::Began);
  input.BeginFrame(kFrame);
  // One finger lifts and another lands between two frames. Shown together they would leave the
  // button held without a break, and a click on the second spot would be missed.
  input.FeedTouch(0, {100, 100}, TouchPhase::Ended);
  input.FeedTouch(1, {800, 500}, TouchPhase::Began);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(100, 100)) << "released where the first finger lifted";
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(800, 500));
}

TEST(InputPointer, MouseMovementAfterTouchesDoesNotJump) {
  Input input;
  input.FeedMouseMove({10, 10});
  input.BeginFrame(kFrame);
  // Takes the pointer far away from the last mouse position, (10, 10), and the finger lifts there.
  input.FeedTouch(0, {1000, 600}, TouchPhase::Began);
  input.BeginFrame(kFrame);
  input.FeedTouch(0, {1000, 600}, TouchPhase::Ended);
  input.BeginFrame(kFrame);
  input.FeedMouseMove({15, 10});
  input.BeginFrame(kFrame);
  EXPECT_EQ(input.mousePosition(), glm::vec2(15, 10));
  // Measured from the last place of the mouse and not of the finger: (15 - 10) * 0.1 = 0.5.
  // Measured from x = 1000 it would be a jump of -98.5.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.5f);
  EXPECT_EQ(input.touchCount(), 0);
}

// ------------------------------------------------------------------ axes

TEST(InputAxes, KeyboardAxisEasesToFullInAThirdOfASecondAndBack) {
  Input input;
  // The eased value moves 3 units per second, so a frame of 1/60 s adds 0.05. Frame 9 gives 0.45,
  // frame 18 gives 0.9, and by frame 21 the sum of 1.05 is held at 1. The raw value takes the full
  // step at once.
  input.FeedKey(KeyCode::D, true);
  input.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.05f, 1e-4f);
  Frames(input, 8);  // 0.15 s
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.45f, 1e-3f);
  Frames(input, 9);  // 0.3 s
  EXPECT_LT(input.GetAxis("Horizontal"), 1.0f);
  Frames(input, 3);  // 0.35 s
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);

  input.FeedKey(KeyCode::D, false);
  input.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
  // Easing back starts from the full value at the same rate: 1 - 0.05 = 0.95.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.95f, 1e-3f);
  // Nineteen more steps reach zero; the twentieth shows that the value stops there and does not
  // swing below.
  Frames(input, 20);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST(InputAxes, ReversingSnapsThroughZero) {
  Input input;
  input.FeedKey(KeyCode::UpArrow, true);
  // Thirty steps of 0.05 are more than enough to reach the full value.
  Frames(input, 30);
  ASSERT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
  input.FeedKey(KeyCode::UpArrow, false);
  input.FeedKey(KeyCode::DownArrow, true);
  input.BeginFrame(kFrame);
  // The old value is dropped when the direction flips, so the first step starts at 0 and gives
  // -0.05. Easing down from 1 would give 0.95, still the wrong way.
  EXPECT_NEAR(input.GetAxis("Vertical"), -0.05f, 1e-4f);
}

TEST(InputAxes, RawAxesFromKeys) {
  // Letters and arrow keys drive the same two axes and can be mixed, and opposite keys cancel to
  // 0. A key that belongs to neither axis leaves both alone.
  const struct {
    std::vector<KeyCode> held;
    float horizontal, vertical;
  } cases[] = {
      {{KeyCode::A}, -1, 0},
      {{KeyCode::D}, 1, 0},
      {{KeyCode::LeftArrow}, -1, 0},
      {{KeyCode::RightArrow, KeyCode::W}, 1, 1},
      {{KeyCode::A, KeyCode::D}, 0, 0},
      {{KeyCode::S}, 0, -1},
      {{KeyCode::DownArrow, KeyCode::UpArrow}, 0, 0},
      {{KeyCode::Space}, 0, 0},
  };
  for (const auto& c : cases) {
    // A new Input for each case, so no key stays held from the case before.
    Input input;
    for (KeyCode key : c.held) input.FeedKey(key, true);
    input.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal) << KeyCodeName(c.held.front());
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), c.vertical) << KeyCodeName(c.held.front());
  }
}

TEST(InputAxes, GamepadSticksAddToTheNamedAxes) {
  // Stick axes 0 and 1 go to the movement axes, 2 and 3 to the mouse axes. A value beyond the dead
  // zone passes through unscaled: 0.6 stays 0.6, while 0.1 reads as 0 and 2.0 is limited to 1.
  const struct {
    int axis;
    float value;
    const char* name;
    float expected;
  } cases[] = {
      {0, -0.7f, "Horizontal", -0.7f}, {1, 0.6f, "Vertical", 0.6f},
      {1, 0.1f, "Vertical", 0.0f},  // inside the dead zone
      {2, 0.5f, "Mouse X", 0.5f},      {3, -1.0f, "Mouse Y", -1.0f},
      {0, 2.0f, "Horizontal", 1.0f},  // clamped
  };
  for (const auto& c : cases) {
    Input input;
    input.FeedGamepadAxis(c.axis, c.value);
    input.BeginFrame(kFrame);
    // One frame is enough for the full value, since sticks are not eased as keys are; eased and
    // raw readings agree.
    EXPECT_FLOAT_EQ(input.GetAxis(c.name), c.expected) << c.name << " from " << c.value;
    EXPECT_FLOAT_EQ(input.GetAxisRaw(c.name), c.expected) << c.name << " from " << c.value;
  }
}

TEST(InputAxes, TheStrongerOfKeyboardAndStickWins) {
  Input input;
  // After one frame the eased key stands at 0.05, weaker than the stick's 0.5, so the stick
  // decides and the axis is negative. The raw key counts as a full 1 and wins. The two are
  // compared by size, not added: a sum would give -0.45 and 0.5.
  input.FeedKey(KeyCode::D, true);
  input.FeedGamepadAxis(0, -0.5f);
  input.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.5f) << "the eased key is still weak";
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
}

TEST(InputAxes, MouseAxesAreThisFramesMovementAndWheel) {
  Input input;
  input.FeedMouseMove({400, 300});
  input.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f) << "the first position is not a jump from the origin";
  // A tenth of the movement gives (430 - 400) * 0.1 = 3 and (280 - 300) * 0.1 = -2. The wheel
  // steps of one frame add up before they are scaled: (1 + 2) * 0.1 = 0.3.
  input.FeedMouseMove({430, 280});
  input.FeedWheel(1.0f);
  input.FeedWheel(2.0f);
  input.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.3f);
  EXPECT_EQ(input.mousePosition(), glm::vec2(430, 280));
  // With nothing fed, movement and wheel fall back to zero, since they describe a single frame and
  // not a held state.
  input.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputAxes, UnknownAxisReadsZeroAndWarnsOncePerName) {
  skytest::LogCapture log;
  Input input;
  // D is held so that a lookup that ignored case would read 0.05 for "horizontal" and fail the
  // check below.
  input.FeedKey(KeyCode::D, true);
  input.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(input.GetAxis("Jump"), 0.0f);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Jump"), 0.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("horizontal"), 0.0f) << "axis names are exact";
  // "Jump" was read twice, through the eased and the raw getter, which share one record of the
  // names already reported.
  EXPECT_EQ(log.Count("\"Jump\""), 1);
  EXPECT_EQ(log.Count("\"horizontal\""), 1);
  EXPECT_EQ(log.Count("\"Horizontal\""), 0);
}

TEST(InputScreen, SizeDefaultsTo720pAndCanBeChanged) {
  Input input;
  // Input scripts scale their fractions by this size, so tests that do not set one count on this
  // default.
  EXPECT_EQ(input.screenSize(), glm::ivec2(1280, 720));
  input.SetScreenSize(1920, 1080);
  EXPECT_EQ(input.screenSize(), glm::ivec2(1920, 1080));
}

}  // namespace
}  // namespace eng
