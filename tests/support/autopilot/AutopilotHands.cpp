#include "support/autopilot/AutopilotHands.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "hero/NewTouch.h"

namespace {

// The finger stays this far inside the stick's rim, so it never slides off the widget.
constexpr float kStickReach = 0.9f;
// The knob back at the centre under a held finger means the game recentred the stick.
constexpr float kRecentredBelow = 0.05f;

}  // namespace

void AutopilotHands::BeginFrame() {
  eng::Input& in = engine_.input();
  for (const Tapping& t : taps_) in.FeedTouch(t.finger, t.at, eng::TouchPhase::Ended);
  taps_.clear();
  for (eng::KeyCode k : keys_) in.FeedKey(k, false);
  keys_.clear();
}

std::optional<glm::vec2> AutopilotHands::PointOf(eng::GameObject& go) const {
  for (const auto& s : engine_.systems())
    if (auto p = s->ScreenPointOf(go)) return p;
  return std::nullopt;
}

// A button of that name first (a panel and its close button may share a name), else any shown object.
eng::GameObject* AutopilotHands::FindPressable(const std::string& name) const {
  eng::GameObject* other = nullptr;
  for (const auto& owned : engine_.world().objects()) {
    if (owned->name() != name || !owned->activeInHierarchy()) continue;
    const auto* button = owned->GetComponent<eng::Button>();
    if (button && button->IsInteractable()) return owned.get();
    if (!button && !other) other = owned.get();
  }
  return other;
}

bool AutopilotHands::Tap(const std::string& name) {
  eng::GameObject* go = FindPressable(name);
  const std::optional<glm::vec2> at = go ? PointOf(*go) : std::nullopt;
  if (!at) return false;
  const int finger = nextTapFinger_;
  nextTapFinger_ = nextTapFinger_ == kFirstTapFinger + 5 ? kFirstTapFinger : nextTapFinger_ + 1;
  engine_.input().FeedTouch(finger, *at, eng::TouchPhase::Began);
  taps_.push_back({finger, *at});
  return true;
}

void AutopilotHands::Press(eng::KeyCode key) {
  engine_.input().FeedKey(key, true);
  keys_.push_back(key);
}

void AutopilotHands::Lift(int finger, glm::vec2 at) { engine_.input().FeedTouch(finger, at, eng::TouchPhase::Ended); }

void AutopilotHands::Steer(glm::vec2 stick) {
  NewTouch* widget = NewTouch::Instance;
  eng::GameObject* pad = widget && widget->gameObject().activeInHierarchy() ? &widget->gameObject() : nullptr;
  // The stick stays where the frame's last layout put it (the senses lay out before the hands act).
  std::optional<eng::ScreenRect> rect;
  if (const auto* ui = engine_.GetSystem<eng::UiSystem>(); pad && ui) rect = ui->LaidOutRectOf(*pad);
  for (auto s = engine_.systems().begin(); pad && !rect && s != engine_.systems().end(); ++s) rect = (*s)->ScreenRectOf(*pad);
  const bool recentred = stickAt_ && glm::length(stickAim_) > 0.2f &&
                         glm::length(glm::vec2(NewTouch::InputVector.x, NewTouch::InputVector.z)) < kRecentredBelow;
  if (stickAt_ && (!rect || glm::length(stick) < 1e-3f || recentred)) {
    Lift(kStickFinger, *stickAt_);
    stickAt_.reset();
    return;  // a finger lifted this frame goes down again in the next
  }
  if (!rect || glm::length(stick) < 1e-3f) return;
  if (glm::length(stick) > 1.f) stick = glm::normalize(stick);
  const glm::vec2 centre{rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f};
  const glm::vec2 at = centre + stick * kStickReach * glm::vec2(rect->w, rect->h) * 0.5f;
  engine_.input().FeedTouch(kStickFinger, at, stickAt_ ? eng::TouchPhase::Moved : eng::TouchPhase::Began);
  stickAt_ = at;
  stickAim_ = stick;
}

void AutopilotHands::TurnCamera(float pixels) {
  eng::GameObject* area = FindPressable("CamArea");
  std::optional<glm::vec2> centre = area ? PointOf(*area) : std::nullopt;
  if (cameraAt_ && (!centre || pixels == 0.f)) {
    Lift(kCameraFinger, *cameraAt_);
    cameraAt_.reset();
    return;
  }
  if (!centre || pixels == 0.f) return;
  if (!cameraAt_) {
    engine_.input().FeedTouch(kCameraFinger, *centre, eng::TouchPhase::Began);
    cameraAt_ = centre;
    return;
  }
  glm::vec2 at = *cameraAt_ + glm::vec2(pixels, 0.f);
  if (glm::abs(at.x - centre->x) > 150.f) at.x = centre->x;  // back to the middle of the area
  engine_.input().FeedTouch(kCameraFinger, at, eng::TouchPhase::Moved);
  cameraAt_ = at;
}

void AutopilotHands::LetGo() {
  if (stickAt_) Lift(kStickFinger, *stickAt_);
  if (cameraAt_) Lift(kCameraFinger, *cameraAt_);
  stickAt_.reset();
  cameraAt_.reset();
}
