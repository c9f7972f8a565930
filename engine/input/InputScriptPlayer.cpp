/*
 * Feeds the events of a parsed script into Input as if a person were touching the screen and
 * pressing keys. Each Update first finishes or advances the taps, keys and drags begun earlier,
 * then starts events that have come due, dispatching each by its action type to a Run overload.
 * Presses and drags ask the host for screen positions, while calls, field writes and store writes
 * go straight to it. Two finger sets, held and lifted, keep automatic fingers from colliding.
 */
#include "engine/input/InputScriptPlayer.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <glm/common.hpp>
#include <utility>
#include <variant>

#include "engine/input/Input.h"

namespace eng {
namespace {

glm::vec2 OnScreen(glm::vec2 normalised, const Input& input) { return normalised * glm::vec2(input.screenSize()); }

// Maps 0..1 to the rectangle's edges; with x = 100 and w = 200, a normalised 0.5 gives pixel 200.
// Values outside 0..1 land outside the rectangle.
glm::vec2 InRect(glm::vec2 normalised, const ScreenRect& rect) {
  return {rect.x + normalised.x * rect.w, rect.y + normalised.y * rect.h};
}

bool IsLift(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, InputScriptHost& host)
    : script_(std::move(script)), host_(host) {}

bool InputScriptPlayer::Finished() const {
  // A finger left down by a raw touch event does not count here, because those are tracked only in
  // heldFingers_.
  return next_ >= script_.events().size() && taps_.empty() && keys_.empty() && drags_.empty();
}

// Releases come first: everything pending was started in an earlier frame,
// so a tap or a zero-length hold always lasts exactly one frame.
void InputScriptPlayer::Update(double unscaledNow, Input& input) {
  // Must run before the releases: fingers lifted in the last Update become free again, and those
  // lifted below stay reserved until the next one.
  liftedFingers_.clear();
  ReleaseTaps(input);
  ReleaseKeys(unscaledNow, input);
  AdvanceDrags(unscaledNow, input);
  StartDueEvents(unscaledNow, input);
}

void InputScriptPlayer::ReleaseTaps(Input& input) {
  for (const PendingTap& tap : taps_) {
    // Lifts at the position stored when the tap began, so an object that has moved since does not
    // turn the tap into a slide.
    input.FeedTouch(tap.fingerId, tap.position, TouchPhase::Ended);
    ReleaseFinger(tap.fingerId);
  }
  taps_.clear();
}

void InputScriptPlayer::ReleaseKeys(double now, Input& input) {
  // The predicate also sends the key-up, so a key is released exactly when its entry is dropped.
  std::erase_if(keys_, [&](const PendingKey& key) {
    if (now < key.releaseAt) return false;
    input.FeedKey(key.key, false);
    return true;
  });
}

void InputScriptPlayer::AdvanceDrags(double now, Input& input) {
  std::erase_if(drags_, [&](ActiveDrag& drag) { return AdvanceDrag(drag, now, input); });
}

// One Moved per frame along the line, one at `to` when time is up, and the
// lift the frame after, so the end position is seen while still held.
bool InputScriptPlayer::AdvanceDrag(ActiveDrag& drag, double now, Input& input) {
  // Set by the previous Update, which already fed the final Moved at `to`.
  if (drag.reachedEnd) {
    input.FeedTouch(drag.fingerId, drag.to, TouchPhase::Ended);
    ReleaseFinger(drag.fingerId);
    return true;
  }
  const double elapsed = now - drag.start;
  // A zero duration gets here with elapsed >= 0 and counts as finished, so the division below is
  // not reached. A drag from y 0.5 to 1.0 with start 4.0 and duration 2.0 has t = 0.25 at 4.5,
  // hence y = 0.625.
  drag.reachedEnd = elapsed >= drag.duration;
  const float t = drag.reachedEnd ? 1.0f : static_cast<float>(std::clamp(elapsed / drag.duration, 0.0, 1.0));
  input.FeedTouch(drag.fingerId, glm::mix(drag.from, drag.to, t), TouchPhase::Moved);
  return false;
}

void InputScriptPlayer::StartDueEvents(double now, Input& input) {
  const auto& events = script_.events();
  // Relies on the events being sorted by time, since it stops at the first one still in the
  // future. After a long frame, several overdue events run in one Update, in script order.
  for (; next_ < events.size() && events[next_].at <= now; ++next_) {
    const ScriptEvent& event = events[next_];
    std::visit([&](const auto& action) { Run(event, action, input); }, event.action);
  }
}

void InputScriptPlayer::Run(const ScriptEvent& event, const ScriptPress& press, Input& input) {
  const std::optional<glm::vec2> point = host_.ScreenPointOf(press.object);
  if (!point) {
    Warn(event, fmt::format("press \"{}\": no active pressable object of that name; skipped", press.object));
    return;
  }
  const int finger = LowestFreeFinger();
  input.FeedTouch(finger, *point, TouchPhase::Began);
  // Marking the finger at once makes a second press in the same frame pick another one.
  HoldFinger(finger);
  taps_.push_back({finger, *point});
}

void InputScriptPlayer::Run(const ScriptEvent& event, const ScriptKey& key, Input& input) {
  input.FeedKey(key.key, true);
  // Timed from the scripted moment, not the frame that ran it: at 2.0 with hold 0.2 it is released
  // by the first later Update whose time is 2.2 or more.
  keys_.push_back({key.key, event.at + key.hold});
}

void InputScriptPlayer::Run(const ScriptEvent&, const ScriptTouches& touches, Input& input) {
  for (const ScriptTouchPoint& point : touches.points) {
    input.FeedTouch(point.id, OnScreen(point.position, input), point.phase);
    // Script-chosen ids go through the same bookkeeping, so automatic presses and drags avoid
    // them.
    if (IsLift(point.phase)) {
      ReleaseFinger(point.id);
    } else {
      HoldFinger(point.id);
    }
  }
}

void InputScriptPlayer::Run(const ScriptEvent& event, const ScriptDrag& drag, Input& input) {
  const auto ends = DragEnds(event, drag, input);
  if (!ends) return;
  // An id given in the script wins; otherwise the drag takes a finger that is neither held nor
  // just lifted.
  const int finger = drag.id.value_or(LowestFreeFinger());
  if (heldFingers_.contains(finger)) {
    Warn(event, fmt::format("drag: finger {} is already down; skipped", finger));
    return;
  }
  input.FeedTouch(finger, ends->first, TouchPhase::Began);
  HoldFinger(finger);
  // Starting from event.at keeps a late drag on the script's schedule; its first Moved catches up
  // with the time already passed.
  drags_.push_back({finger, ends->first, ends->second, event.at, drag.duration, false});
}

// The drag's end points in pixels; the object's rectangle is asked for once.
std::optional<std::pair<glm::vec2, glm::vec2>> InputScriptPlayer::DragEnds(const ScriptEvent& event,
                                                                           const ScriptDrag& drag, const Input& input) {
  if (!drag.object) return std::pair{OnScreen(drag.from, input), OnScreen(drag.to, input)};
  const std::optional<ScreenRect> rect = host_.ScreenRectOf(*drag.object);
  if (!rect) {
    Warn(event, fmt::format("drag on \"{}\": no such object on screen; skipped", *drag.object));
    return std::nullopt;
  }
  return std::pair{InRect(drag.from, *rect), InRect(drag.to, *rect)};
}

void InputScriptPlayer::Run(const ScriptEvent&, const ScriptCall& call, Input&) { host_.Call(call.target, call.arg); }

void InputScriptPlayer::Run(const ScriptEvent&, const ScriptSet& set, Input&) { host_.Set(set.target, set.value); }

void InputScriptPlayer::Run(const ScriptEvent&, const ScriptStore& store, Input&) { host_.Store(store.values); }

void InputScriptPlayer::Warn(const ScriptEvent& event, const std::string& problem) const {
  spdlog::warn("input script {}: event[{}] at {:.3f} s: {}", script_.sourceName(), event.index, event.at, problem);
}

int InputScriptPlayer::LowestFreeFinger() const {
  // With finger 0 held and finger 1 lifted in this Update, the answer is 2.
  int finger = 0;
  while (FingerBusy(finger)) ++finger;
  return finger;
}

bool InputScriptPlayer::FingerBusy(int fingerId) const {
  return heldFingers_.contains(fingerId) || liftedFingers_.contains(fingerId);
}

void InputScriptPlayer::HoldFinger(int fingerId) {
  // Moving the id between the sets, here and in ReleaseFinger, keeps it in at most one of them.
  heldFingers_.insert(fingerId);
  liftedFingers_.erase(fingerId);
}

void InputScriptPlayer::ReleaseFinger(int fingerId) {
  heldFingers_.erase(fingerId);
  liftedFingers_.insert(fingerId);
}

}  // namespace eng
