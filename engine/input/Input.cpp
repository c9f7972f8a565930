/*
 * Turns queued key, mouse, touch, wheel and stick input into one stable snapshot per frame. The
 * Feed calls store raw input between frames; BeginFrame then applies it, decides whether touches
 * or the mouse drive the pointer, and rebuilds the touch list, the pointer and the smoothed axes
 * that the queries read. Events that would change the same button a second time, or hide a
 * finger's press or lift, stay queued for a later frame. Queries therefore give the same answers
 * until BeginFrame runs again.
 */
#include "engine/input/Input.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {
namespace {

// Keyboard axes reach full deflection in 1/3 s and fall back just as fast.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
// Worn sticks rarely rest at exactly zero.
constexpr float kStickDeadZone = 0.19f;
// Pixels of pointer movement (and wheel steps) to axis units.
constexpr float kPointerAxisScale = 0.1f;

bool IsLift(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Returning the target itself once it is within one step prevents overshoot and jitter around it:
// from 0.98 towards 1 with a step of 0.05 the result is exactly 1.
float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

// Several bindings of one axis: the one pushed furthest wins.
float Strongest(float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; }

bool InRange(int value, int count) { return value >= 0 && value < count; }

}  // namespace

Input::Input()
    : keys_(kKeyCodeCount),
      rawMouseButtons_(kMouseButtonCount),
      horizontal_{KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow, 0},
      vertical_{KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow, 1} {}

// ---------------------------------------------------------------- feeding

void Input::FeedKey(KeyCode key, bool down) {
  const int code = static_cast<int>(key);
  // Codes are checked on entry because ApplyButtonEvents indexes its vectors with them unchecked.
  if (key == KeyCode::None || !InRange(code, static_cast<int>(kKeyCodeCount))) return;
  pendingKeys_.push_back({code, down});
}

void Input::FeedTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
  // Negative ids are kept out because BuildPointerFromTouches uses -1 as the finger of a mouse
  // release, which must match no tracked finger.
  if (fingerId < 0) return;
  pendingTouches_.push_back({fingerId, position, phase});
}

void Input::FeedMouseMove(glm::vec2 position) {
  rawMousePosition_ = position;
  // The first position is where the mouse is, not a jump from the origin.
  if (!mouseSeen_) lastFrameMousePosition_ = position;
  mouseSeen_ = true;
}

void Input::FeedMouseButton(int button, bool down) {
  if (!InRange(button, kMouseButtonCount)) return;
  pendingMouseButtons_.push_back({button, down});
}

void Input::FeedWheel(float delta) {
  if (std::isfinite(delta)) pendingWheel_ += delta;
}

void Input::FeedGamepadAxis(int axis, float value) {
  if (!InRange(axis, kGamepadAxisCount)) return;
  // Unlike the wheel, which adds up, an axis holds a level: the newest value stays in force until
  // another is fed.
  pendingGamepadAxes_[axis] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void Input::SetScreenSize(int width, int height) { screenSize_ = {std::max(width, 1), std::max(height, 1)}; }

// ---------------------------------------------------------------- frame

void Input::BeginFrame(float unscaledDeltaTime) {
  const float dt = std::isfinite(unscaledDeltaTime) ? std::max(unscaledDeltaTime, 0.0f) : 0.0f;
  // Order matters from here on. Keys must be applied before SmoothAxes reads them, mouse buttons
  // and movement before the pointer is built from them, and touches before PointerFollowsTouches,
  // which looks at the finger list and the pointer events they leave. The synthetic touch is
  // derived from the finished pointer, so it follows it.
  ApplyButtonEvents(pendingKeys_, keys_);
  ApplyButtonEvents(pendingMouseButtons_, rawMouseButtons_);
  RollMouseAndSticks();
  ApplyTouchEvents();
  if (PointerFollowsTouches()) {
    BuildPointerFromTouches();
  } else {
    BuildPointerFromMouse();
    BuildSyntheticTouch();
  }
  SmoothAxes(dt);
}

// Each button changes at most once per frame; later events for a button that
// already changed wait, in order, for the next frame.
void Input::ApplyButtonEvents(std::deque<ButtonEvent>& pending, Buttons& buttons) {
  std::fill(buttons.down.begin(), buttons.down.end(), false);
  std::fill(buttons.up.begin(), buttons.up.end(), false);
  std::vector<bool> changed(buttons.held.size());
  std::vector<bool> blocked(buttons.held.size());
  std::deque<ButtonEvent> deferred;
  for (const ButtonEvent& event : pending) {
    const auto code = static_cast<std::size_t>(event.code);
    // Blocked is tested first so that nothing overtakes a waiting event. For a released button
    // with down, up, down queued, this frame takes the first down and defers the other two; the
    // next frame takes the up, and the third takes the last down.
    if (blocked[code]) {
      deferred.push_back(event);
    } else if (buttons.held[code] == event.down) {
      continue;  // auto-repeat or a duplicate: no change
    } else if (changed[code]) {
      blocked[code] = true;
      deferred.push_back(event);
    } else {
      buttons.held[code] = event.down;
      (event.down ? buttons.down : buttons.up)[code] = true;
      changed[code] = true;
    }
  }
  pending = std::move(deferred);
}

void Input::RollMouseAndSticks() {
  rawMouseDelta_ = rawMousePosition_ - lastFrameMousePosition_;
  lastFrameMousePosition_ = rawMousePosition_;
  frameWheel_ = pendingWheel_;
  pendingWheel_ = 0.0f;
  gamepadAxes_ = pendingGamepadAxes_;
}

// ---------------------------------------------------------------- touches

void Input::ApplyTouchEvents() {
  // A lifted finger has had its one frame; drop it.
  std::erase_if(fedTouches_, [](const TrackedTouch& t) { return IsLift(t.touch.phase); });
  // Must follow the erase: a primary finger stays primary during its lifted frame and is then
  // forgotten. Fingers still down are not promoted in its place, see BeginTouch.
  if (primaryFinger_ && !FindTouch(*primaryFinger_)) primaryFinger_.reset();
  for (TrackedTouch& t : fedTouches_) {
    t.touch.phase = TouchPhase::Stationary;
    t.frameStartPosition = t.touch.position;
  }
  std::vector<int> changed;  // fingers that went down or up this frame
  std::vector<int> blocked;  // fingers whose remaining events wait for the next frame
  std::deque<TouchEvent> deferred;
  for (const TouchEvent& event : pendingTouches_) ApplyTouchEvent(event, changed, blocked, deferred);
  pendingTouches_ = std::move(deferred);
  for (TrackedTouch& t : fedTouches_) {
    const bool fresh = t.touch.phase == TouchPhase::Began;
    t.touch.deltaPosition = fresh ? glm::vec2(0.0f) : t.touch.position - t.frameStartPosition;
  }
}

void Input::ApplyTouchEvent(const TouchEvent& event, std::vector<int>& changed, std::vector<int>& blocked,
                            std::deque<TouchEvent>& deferred) {
  // Once one event of a finger waits, its later ones must wait too, or a move could be applied
  // ahead of the lift before it.
  if (Contains(blocked, event.fingerId)) {
    deferred.push_back(event);
    return;
  }
  TrackedTouch* tracked = FindTouch(event.fingerId);
  if (!tracked) {
    // Any "finger is down" event for an unknown finger puts it down; lifting
    // a finger that is not down has nothing to show.
    if (!IsLift(event.phase)) BeginTouch(event, changed);
    return;
  }
  Touch& touch = tracked->touch;
  const bool liftedNow = IsLift(touch.phase);
  // Two cases wait a frame: an event after a lift, so that Ended or Canceled is seen, and a lift
  // in the frame the finger went down, so that Began is seen. A tap fed in one go thus shows
  // Began, then Ended a frame later.
  if (liftedNow || (IsLift(event.phase) && Contains(changed, event.fingerId))) {
    blocked.push_back(event.fingerId);
    deferred.push_back(event);
    return;
  }
  if (IsLift(event.phase)) {
    touch.position = event.position;
    touch.phase = event.phase;
    changed.push_back(event.fingerId);
    if (primaryFinger_ == event.fingerId) pendingPointer_.push_back({event.fingerId, false});
    return;
  }
  if (event.phase == TouchPhase::Stationary) return;
  touch.position = event.position;
  // A move right after going down still reads Began, at the newest position.
  if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void Input::BeginTouch(const TouchEvent& event, std::vector<int>& changed) {
  // Tested before the new finger is added, as it would otherwise find that finger itself. A finger
  // lifted this frame no longer counts, so the next one can become primary at once, its pointer
  // press queued behind the release.
  if (!AnyFingerDown()) {
    primaryFinger_ = event.fingerId;
    pendingPointer_.push_back({event.fingerId, true});
  }
  fedTouches_.push_back({Touch{event.fingerId, event.position, glm::vec2(0.0f), TouchPhase::Began}, event.position});
  changed.push_back(event.fingerId);
}

Input::TrackedTouch* Input::FindTouch(int fingerId) {
  auto it = std::find_if(fedTouches_.begin(), fedTouches_.end(),
                         [fingerId](const TrackedTouch& t) { return t.touch.fingerId == fingerId; });
  return it == fedTouches_.end() ? nullptr : &*it;
}

bool Input::AnyFingerDown() const {
  return std::any_of(fedTouches_.begin(), fedTouches_.end(),
                     [](const TrackedTouch& t) { return !IsLift(t.touch.phase); });
}

// ---------------------------------------------------------------- pointer

bool Input::PointerFollowsTouches() const { return !fedTouches_.empty() || !pendingPointer_.empty(); }

void Input::BuildPointerFromTouches() {
  // Ending the synthetic touch here means a mouse button still held after the last finger leaves
  // brings no touch back; BuildSyntheticTouch waits for a new press.
  syntheticTouchActive_ = false;
  touches_.clear();
  for (const TrackedTouch& t : fedTouches_) touches_.push_back(t.touch);
  // A mouse press still held when touches take over is released first.
  if (pointerHeld_ && !pointerFinger_) pendingPointer_.push_front({-1, false});
  bool fingerChanged = false;
  ApplyPointerEvents(fingerChanged);
  // After a mouse release pointerFinger_ is -1, which finds nothing, so the position stays as the
  // last frame had it and the delta is zero.
  const TrackedTouch* tracked = pointerFinger_ ? FindTouch(*pointerFinger_) : nullptr;
  pointerDelta_ = glm::vec2(0.0f);
  if (!tracked) return;
  pointerPosition_ = tracked->touch.position;
  // When the pointer passes to another finger its position jumps; reporting that as movement would
  // swing the Mouse X and Mouse Y axes.
  if (!fingerChanged) pointerDelta_ = tracked->touch.deltaPosition;
}

// Like a button: one change per frame, so a release and the next finger's
// press that land in the same frame show in two frames.
void Input::ApplyPointerEvents(bool& fingerChanged) {
  pointerDown_ = pointerUp_ = false;
  bool changed = false;
  while (!pendingPointer_.empty()) {
    const PointerEvent event = pendingPointer_.front();
    // An event that agrees with the current state is popped without effect; a second real change
    // stops the loop and stays at the front. If finger 1 lifts and finger 2 goes down in one
    // frame, that frame shows up and the next shows down.
    if (event.down != pointerHeld_) {
      if (changed) break;
      pointerHeld_ = event.down;
      (event.down ? pointerDown_ : pointerUp_) = true;
      fingerChanged = pointerFinger_ != event.fingerId;
      pointerFinger_ = event.fingerId;
      changed = true;
    }
    pendingPointer_.pop_front();
  }
}

void Input::BuildPointerFromMouse() {
  // Clearing the finger tells BuildPointerFromTouches later that a held pointer belongs to the
  // mouse and needs a release.
  pointerFinger_.reset();
  pointerHeld_ = rawMouseButtons_.held[0];
  pointerDown_ = rawMouseButtons_.down[0];
  pointerUp_ = rawMouseButtons_.up[0];
  pointerPosition_ = rawMousePosition_;
  pointerDelta_ = rawMouseDelta_;
}

void Input::BuildSyntheticTouch() {
  touches_.clear();
  if (pointerDown_) syntheticTouchActive_ = true;
  if (!syntheticTouchActive_) return;
  TouchPhase phase = TouchPhase::Stationary;
  if (pointerDown_) {
    phase = TouchPhase::Began;
  } else if (pointerUp_) {
    phase = TouchPhase::Ended;
    syntheticTouchActive_ = false;  // shown once as Ended
  } else if (pointerDelta_ != glm::vec2(0.0f)) {
    phase = TouchPhase::Moved;
  }
  const glm::vec2 delta = pointerDown_ ? glm::vec2(0.0f) : pointerDelta_;
  touches_.push_back(Touch{0, pointerPosition_, delta, phase});
}

// ---------------------------------------------------------------- axes

void Input::SmoothAxes(float dt) {
  for (SmoothedAxis* axis : {&horizontal_, &vertical_}) {
    const float target = KeyboardRaw(*axis);
    // Opposite keys held together cancel to 0 and ease back like a release. With dt 0.1, a value
    // of 1 falls to 0.7, 0.4, 0.1 and then 0.
    if (target == 0.0f) {
      axis->value = MoveTowards(axis->value, 0.0f, kAxisGravity * dt);
      continue;
    }
    // With value 0.6 and target -1, a frame of 0.1 s gives -0.3 at once; without the snap it would
    // give 0.3.
    if (axis->value * target < 0.0f) axis->value = 0.0f;  // reversing snaps through zero
    axis->value = MoveTowards(axis->value, target, kAxisSensitivity * dt);
  }
}

float Input::KeyboardRaw(const SmoothedAxis& axis) const {
  const bool positive = GetKey(axis.positive) || GetKey(axis.positiveAlt);
  const bool negative = GetKey(axis.negative) || GetKey(axis.negativeAlt);
  return static_cast<float>(positive) - static_cast<float>(negative);
}

float Input::GamepadAxis(int axis) const {
  // A plain cut without rescaling: 0.18 reads 0, while 0.25 reads 0.25. The index is not checked;
  // the callers here pass 0 to 3.
  const float value = gamepadAxes_[axis];
  return std::abs(value) < kStickDeadZone ? 0.0f : value;
}

const Input::SmoothedAxis* Input::KeyboardAxis(std::string_view name) const {
  if (name == "Horizontal") return &horizontal_;
  if (name == "Vertical") return &vertical_;
  return nullptr;
}

std::optional<float> Input::PointerAxis(std::string_view name) const {
  // A move of 30 pixels reads as 3.0, plus the stick's deflection, so this axis can leave -1..1.
  // It is not scaled by frame time.
  if (name == "Mouse X") return pointerDelta_.x * kPointerAxisScale + GamepadAxis(2);
  if (name == "Mouse Y") return pointerDelta_.y * kPointerAxisScale + GamepadAxis(3);
  if (name == "Mouse ScrollWheel") return frameWheel_ * kPointerAxisScale;
  return std::nullopt;
}

float Input::GetAxis(std::string_view name) const {
  if (const SmoothedAxis* axis = KeyboardAxis(name)) return Strongest(axis->value, GamepadAxis(axis->gamepadAxis));
  if (const auto value = PointerAxis(name)) return *value;
  WarnUnknownAxis(name);
  return 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const {
  if (const SmoothedAxis* axis = KeyboardAxis(name)) {
    return Strongest(KeyboardRaw(*axis), GamepadAxis(axis->gamepadAxis));
  }
  if (const auto value = PointerAxis(name)) return *value;
  WarnUnknownAxis(name);
  return 0.0f;
}

void Input::WarnUnknownAxis(std::string_view name) const {
  // insert reports true only for a new name, so an axis queried every frame is logged once.
  if (warnedAxes_.insert(std::string(name)).second) {
    spdlog::warn("Input: unknown axis \"{}\" reads 0", name);
  }
}

// ---------------------------------------------------------------- queries

bool Input::GetKey(KeyCode key) const {
  const int code = static_cast<int>(key);
  return InRange(code, static_cast<int>(kKeyCodeCount)) && keys_.held[code];
}

bool Input::GetKeyDown(KeyCode key) const {
  const int code = static_cast<int>(key);
  return InRange(code, static_cast<int>(kKeyCodeCount)) && keys_.down[code];
}

bool Input::GetKeyUp(KeyCode key) const {
  const int code = static_cast<int>(key);
  return InRange(code, static_cast<int>(kKeyCodeCount)) && keys_.up[code];
}

bool Input::BackKeyDown() const { return GetKeyDown(KeyCode::Escape); }

bool Input::AnyKeyDown() const {
  const bool key = std::find(keys_.down.begin(), keys_.down.end(), true) != keys_.down.end();
  // Button 0 is skipped here and taken from pointerDown_, so a finger press counts while a raw
  // left click that touches override does not.
  const bool otherButton =
      std::find(rawMouseButtons_.down.begin() + 1, rawMouseButtons_.down.end(), true) != rawMouseButtons_.down.end();
  return key || pointerDown_ || otherButton;
}

const Touch& Input::GetTouch(int index) const {
  if (!InRange(index, touchCount())) {
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " of " + std::to_string(touchCount()) +
                            " touches");
  }
  return touches_[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) const {
  if (button == 0) return pointerHeld_;
  return InRange(button, kMouseButtonCount) && rawMouseButtons_.held[button];
}

bool Input::GetMouseButtonDown(int button) const {
  if (button == 0) return pointerDown_;
  return InRange(button, kMouseButtonCount) && rawMouseButtons_.down[button];
}

bool Input::GetMouseButtonUp(int button) const {
  if (button == 0) return pointerUp_;
  return InRange(button, kMouseButtonCount) && rawMouseButtons_.up[button];
}

}  // namespace eng
