#pragma once

#include <array>
#include <deque>
#include <glm/vec2.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace eng {

// The input state game code reads each frame, fed by a platform backend or by
// an input script. Positions are screen pixels, origin bottom-left, y up.
//
// Feeding calls only queue events; they show up at the next BeginFrame(). A
// key, mouse button or finger changes state at most once per frame, so a press
// and release fed between two frames show as "down" in one frame and "up" in
// the next instead of being lost.
//
// Pointer rule (a phone and a desktop feed the same model):
//  * While fed touches exist, they are the touch list, and the primary finger
//    (the one that went down when no other finger was down) also drives the
//    primary pointer: mouse button 0 held/down/up, mousePosition and the
//    "Mouse X"/"Mouse Y" movement, the way a phone reports touches as a mouse.
//    Other fingers never drive the pointer. The real mouse's button 0 is
//    ignored meanwhile; its other buttons still count.
//  * With no fed touches, the mouse is the pointer, and holding mouse button 0
//    shows as one synthetic touch with fingerId 0, so touch-only code works
//    with a mouse. It appears only for a press that started with no fed
//    touches and disappears as soon as a fed touch arrives.
//  * So the two are never shown at once, and neither view is fed back into the
//    raw state of the other: the raw mouse and the raw touches stay separate
//    and both views are rebuilt from them every frame.
class Input {
 public:
  static constexpr int kMouseButtonCount = 8;
  static constexpr int kGamepadAxisCount = 8;

  Input();

  // --- feeding (backend, input script) ---
  void FeedKey(KeyCode key, bool down);
  // Began/Moved/Stationary mean "this finger is down here"; Ended/Canceled lift
  // it. The phase game code reads is derived: a finger not moved in a frame
  // reads Stationary, a lifted one reads Ended/Canceled for one frame.
  void FeedTouch(int fingerId, glm::vec2 position, TouchPhase phase);
  void FeedMouseMove(glm::vec2 position);
  void FeedMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
  void FeedWheel(float delta);
  // Left stick 0/1, right stick 2/3, in [-1, 1] with y up positive.
  void FeedGamepadAxis(int axis, float value);
  void SetScreenSize(int width, int height);
  glm::ivec2 screenSize() const { return screenSize_; }

  // Called once per frame before game code runs.
  void BeginFrame(float unscaledDeltaTime);

  // --- queries ---
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool BackKeyDown() const;  // the device back key is Escape
  bool AnyKeyDown() const;   // any key or mouse button went down this frame

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;  // throws std::out_of_range
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  glm::vec2 mousePosition() const { return pointerPosition_; }

  // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;

 private:
  struct ButtonEvent {
    int code;
    bool down;
  };
  struct TouchEvent {
    int fingerId;
    glm::vec2 position;
    TouchPhase phase;
  };
  // A press or release of the primary pointer caused by the primary finger.
  struct PointerEvent {
    int fingerId;
    bool down;
  };
  struct TrackedTouch {
    Touch touch;
    glm::vec2 frameStartPosition;
  };
  struct Buttons {
    std::vector<bool> held, down, up;
    explicit Buttons(std::size_t count) : held(count), down(count), up(count) {}
  };
  // Keyboard half of an axis, eased toward its raw value, and its stick axis.
  struct SmoothedAxis {
    KeyCode negative, positive, negativeAlt, positiveAlt;
    int gamepadAxis;
    float value = 0.0f;
  };

  static void ApplyButtonEvents(std::deque<ButtonEvent>& pending, Buttons& buttons);
  void ApplyTouchEvents();
  void ApplyTouchEvent(const TouchEvent& event, std::vector<int>& changed, std::vector<int>& blocked,
                       std::deque<TouchEvent>& deferred);
  void BeginTouch(const TouchEvent& event, std::vector<int>& changed);
  TrackedTouch* FindTouch(int fingerId);
  bool AnyFingerDown() const;
  void RollMouseAndSticks();
  bool PointerFollowsTouches() const;
  void BuildPointerFromTouches();
  void ApplyPointerEvents(bool& fingerChanged);
  void BuildPointerFromMouse();
  void BuildSyntheticTouch();
  void SmoothAxes(float dt);
  float KeyboardRaw(const SmoothedAxis& axis) const;
  float GamepadAxis(int axis) const;
  const SmoothedAxis* KeyboardAxis(std::string_view name) const;
  std::optional<float> PointerAxis(std::string_view name) const;
  void WarnUnknownAxis(std::string_view name) const;

  glm::ivec2 screenSize_{1280, 720};

  Buttons keys_;
  std::deque<ButtonEvent> pendingKeys_;

  Buttons rawMouseButtons_;
  std::deque<ButtonEvent> pendingMouseButtons_;
  glm::vec2 rawMousePosition_{0.0f};
  glm::vec2 lastFrameMousePosition_{0.0f};
  glm::vec2 rawMouseDelta_{0.0f};
  bool mouseSeen_ = false;
  float pendingWheel_ = 0.0f;
  float frameWheel_ = 0.0f;

  std::vector<TrackedTouch> fedTouches_;
  std::deque<TouchEvent> pendingTouches_;
  std::optional<int> primaryFinger_;
  std::deque<PointerEvent> pendingPointer_;
  std::optional<int> pointerFinger_;  // the finger whose press the pointer shows
  bool syntheticTouchActive_ = false;

  // What game code sees, rebuilt every frame.
  std::vector<Touch> touches_;
  bool pointerHeld_ = false;
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  glm::vec2 pointerPosition_{0.0f};
  glm::vec2 pointerDelta_{0.0f};

  std::array<float, kGamepadAxisCount> pendingGamepadAxes_{};
  std::array<float, kGamepadAxisCount> gamepadAxes_{};
  SmoothedAxis horizontal_;
  SmoothedAxis vertical_;
  mutable std::set<std::string, std::less<>> warnedAxes_;
};

}  // namespace eng
