#include "support/autopilot/AutopilotPlan.h"

#include <limits>

namespace {

// Buttons that close what holds the level up (hints, pop-ups, the fly-over and the duel openings),
// in the order they are tried; the save-me panel's "Close" gives the level up and comes last.
const char* const kDismiss[] = {"LetsPlay",        "Continue",       "StartingClose", "MapClose",      "keyHelp1",
                                "KeyHelp2",        "FightClose",     "HomeClose",     "TaskBtnClose",  "HealthClose",
                                "KeyClose",        "SuperPowerClose", "Level5TaskClose", "TaskClose1", "TaskClose2",
                                "TaskClose",       "PauseClose"};

constexpr double kTapGap = 0.4;    // a tap, then time for the panel to go
constexpr double kBlowGap = 0.3;   // one combo step per this long
constexpr float kReach = 1.3f;     // close enough to land a blow
constexpr float kFacing = 0.8f;    // cosine of the widest angle a blow still lands at

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void AutopilotPlan::Reset() {
  nextTapAt_ = 0.0;
  nextBlowAt_ = 0.0;
  blows_ = 0;
}

const SeenThing* AutopilotPlan::Nearest(const std::vector<SeenThing>& things, glm::vec3 from) {
  const SeenThing* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const SeenThing& t : things)
    if (const float d = FlatDistance(t.position, from); d < bestDistance) best = &t, bestDistance = d;
  return best;
}

bool AutopilotPlan::Dismiss(const AutopilotView& view, AutopilotIntent& out) {
  for (const char* name : kDismiss)
    if (view.ShowsButton(name)) {
      out.tap = name, out.why = std::string("close ") + name;
      return true;
    }
  if (options_.dismissSaveMe && view.ShowsButton("Close") && view.ShowsButton("VideoBtn")) {
    out.tap = "Close", out.why = "give up at the save-me panel";
    return true;
  }
  return false;
}

AutopilotIntent AutopilotPlan::Decide(const AutopilotView& view, double now) {
  AutopilotIntent out;
  if (now >= nextTapAt_ && Dismiss(view, out)) {
    nextTapAt_ = now + kTapGap;
    return out;
  }
  out.tap.clear();
  if (view.frozen || !view.heroSeen) {
    out.why = "wait";
    return out;
  }
  if (const SeenThing* marked = Nearest(view.marked, view.hero)) {
    out.walkTo = marked->position, out.arriveWithin = 0.1f, out.why = "walk into " + options_.walkInto;
  } else if (options_.conduct == AutopilotConduct::StandStill) {
    out.why = "stand still";
  } else if (options_.conduct == AutopilotConduct::Submit) {
    if (const SeenThing* enemy = Nearest(view.enemies, view.hero))
      out.walkTo = enemy->position, out.arriveWithin = 0.8f, out.faceTo = enemy->position;
    out.why = "take the blows";
  } else if (const SeenThing* key = Nearest(view.keys, view.hero)) {
    out.walkTo = key->position, out.arriveWithin = 0.2f, out.why = "take the key";
  } else if (const SeenThing* goal = Nearest(view.destinations, view.hero)) {
    out.walkTo = goal->position, out.arriveWithin = 0.2f, out.why = "enter the destination";
  } else if (const SeenThing* enemy = Nearest(view.enemies, view.hero)) {
    Fight(view, *enemy, now, out);
  } else if (const SeenThing* box = Nearest(view.healthBoxes, view.hero)) {
    out.walkTo = box->position, out.arriveWithin = 0.2f, out.why = "pick up a health box";
  } else {
    out.why = "nothing left to do";
  }
  return out;
}

void AutopilotPlan::Fight(const AutopilotView& view, const SeenThing& enemy, double now, AutopilotIntent& out) {
  out.why = "fight " + std::to_string(static_cast<int>(view.enemies.size())) + " enemies";
  const float distance = FlatDistance(enemy.position, view.hero);
  if (distance > kReach) {
    out.walkTo = enemy.position, out.arriveWithin = kReach * 0.8f;
    return;
  }
  glm::vec3 to = enemy.position - view.hero;
  to.y = 0.f;
  if (glm::length(to) > 1e-3f && glm::dot(glm::normalize(to), view.heroForward) < kFacing) {
    out.faceTo = enemy.position;
    return;
  }
  if (now < nextBlowAt_) return;
  nextBlowAt_ = now + kBlowGap;
  // Punches with a kick now and then, and the super power whenever its meter lets it go.
  ++blows_;
  out.keys.push_back(blows_ % 6 == 0 ? eng::KeyCode::X : eng::KeyCode::Z);
  if (blows_ % 10 == 0) out.keys.push_back(eng::KeyCode::F);
}
