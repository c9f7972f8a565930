#include "support/autopilot/AutopilotPlan.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/core/GameObject.h"

namespace {

// Buttons that close what holds the level up (hints, pop-ups, lessons, the fly-over and the duel
// openings), tried first and in this order.
const char* const kDismiss[] = {"LetsPlay",     "Continue",       "StartingClose",  "MapClose",        "keyHelp1",
                                "KeyHelp2",     "FightClose",     "HomeClose",      "TaskBtnClose",    "HealthClose",
                                "KeyClose",     "SuperPowerClose", "Level5TaskClose", "TaskClose1",    "TaskClose2",
                                "TaskClose",    "JumpOk",         "LiftClose",      "PauseClose"};
// What a frozen level shows that is not a way out of it: the controls, and the pause panel's other faces.
const char* const kNotAWayOut[] = {"Punch",   "Kick",     "Jump",      "LiftUp",        "Throw",  "ShowTask",
                                   "CamArea", "PauseRetry", "PauseHome", "PauseMoreGames", "MusicOn", "MusicOff",
                                   "SoundOn", "SoundOff", "VideoBtn",  "Close"};
// A lesson that freezes the level with no close button asks for one of the controls.
const char* const kLessonControls[] = {"Throw", "LiftUp", "Jump"};

constexpr double kTapGap = 0.4;      // a tap, then time for the panel to go
constexpr double kBlowGap = 0.3;     // one combo step per this long
constexpr float kReach = 1.3f;       // close enough to land a blow
constexpr float kFacing = 0.8f;      // cosine of the widest angle a blow still lands at
constexpr float kNearEnemy = 12.f;   // enemies this close are fought before anything else
constexpr float kThrowFrom = 7.f;    // a thrown prop reaches a target this far
constexpr float kThrowFacing = 0.99f; // cosine of the widest angle a throw is let go at (8 degrees)
constexpr float kBlockInside = 2.f;  // half a road block's depth
constexpr float kThrowIntoBlockFrom = 8.f;  // how far from a road block's centre a vehicle is thrown
constexpr int kNoBlowLands = 16;      // blows in a row that take no health before stepping back
constexpr double kBackOff = 0.7;      // seconds of stepping back
constexpr int kTriesPerEnemy = 3;     // back-offs before an enemy no blow counts on is left standing
constexpr double kHoldBeforeThrowing = 4.0;  // seconds a prop with no target is held
constexpr float kExploreStep = 10.f; // how far ahead the next look down the street is
constexpr double kThrowWindup = 1.6;  // seconds from the throw press until the hands are free
constexpr float kInTheWay = 1.8f;     // an enemy this close is fought even with the key in sight
constexpr double kGiveUpFetch = 15.0;  // seconds after one prop, getting no closer, before it counts as out of reach
constexpr float kCloser = 0.5f;       // metres nearer a prop that count as getting closer
constexpr float kFallenBelow = -2.f;  // a prop this far below the street has fallen through it
constexpr float kLiftReach = 3.5f;   // a wanted prop or vehicle this close is what the lift is offered for
constexpr float kWreckReach = 2.6f;  // a car's middle this close: the hero stands against it

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool Facing(const AutopilotView& view, glm::vec3 at, float cosine) {
  glm::vec3 to = at - view.hero;
  to.y = 0.f;
  return glm::length(to) < 1e-3f || glm::dot(glm::normalize(to), view.heroForward) >= cosine;
}

template <class List>
bool Listed(const List& list, const std::string& name) {
  return std::find_if(std::begin(list), std::end(list), [&](const char* n) { return name == n; }) != std::end(list);
}

}  // namespace

void AutopilotPlan::Reset() {
  nextTapAt_ = 0.0;
  nextBlowAt_ = 0.0;
  blows_ = 0;
  tapsWhileFrozen_.clear();
  streetAhead_.reset();
  exploreSign_ = 1.f;
  engaged_ = nullptr;
  backOffUntil_ = -1.0;
  backOffs_ = 0;
  blowsUnlanded_ = 0;
  unhittable_.clear();
  throwingUntil_ = -1.0;
  fetching_ = nullptr;
  outOfReach_.clear();
}

const SeenThing* AutopilotPlan::Nearest(const std::vector<SeenThing>& things, glm::vec3 from) {
  const SeenThing* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const SeenThing& t : things)
    if (const float d = FlatDistance(t.position, from); d < bestDistance) best = &t, bestDistance = d;
  return best;
}

bool AutopilotPlan::TapOnce(const AutopilotView& view, const std::string& button, AutopilotIntent& out) {
  if (!view.ShowsButton(button)) return false;
  if (view.frozen && ++tapsWhileFrozen_[button] > 2) return false;
  out.tap = button, out.why = "tap " + button;
  return true;
}

bool AutopilotPlan::Dismiss(const AutopilotView& view, AutopilotIntent& out) {
  if (!view.frozen) tapsWhileFrozen_.clear();
  for (const char* name : kDismiss)
    if (TapOnce(view, name, out)) return true;
  if (options_.dismissSaveMe && view.ShowsButton("VideoBtn") && TapOnce(view, "Close", out)) {
    out.why = "give up at the save-me panel";
    return true;
  }
  if (!view.frozen) return false;
  for (const std::string& b : view.buttons)
    if (!Listed(kNotAWayOut, b) && TapOnce(view, b, out)) return true;
  for (const char* control : kLessonControls)
    if (TapOnce(view, control, out)) return true;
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
  if (!streetAhead_) streetAhead_ = view.heroForward, exploredTo_ = view.hero;
  if (const SeenThing* marked = Nearest(view.marked, view.hero)) {
    out.walkTo = marked->position, out.arriveWithin = 0.1f, out.why = "walk into " + options_.walkInto;
  } else if (options_.conduct == AutopilotConduct::StandStill) {
    out.why = "stand still";
  } else if (options_.conduct == AutopilotConduct::Submit) {
    if (const SeenThing* enemy = Nearest(view.enemies, view.hero))
      out.walkTo = enemy->position, out.arriveWithin = 0.8f, out.faceTo = enemy->position;
    out.why = "take the blows";
  } else {
    Play(view, now, out);
  }
  return out;
}

void AutopilotPlan::Play(const AutopilotView& view, double now, AutopilotIntent& out) {
  std::vector<SeenThing> enemies;
  for (const SeenThing& e : view.enemies)
    if (!unhittable_.contains(e.object)) enemies.push_back(e);
  const SeenThing* enemy = Nearest(enemies, view.hero);
  const bool enemyNear = enemy && FlatDistance(enemy->position, view.hero) < kNearEnemy;
  if (now < throwingUntil_) {
    out.why = "stand still for the throw";  // the hero lets go a moment after the press, the way it faces
    return;
  }
  if (view.carrying && !enemyNear) Carry(view, out);
  else if (view.carrying) out.tap = "Throw", out.why = "throw it at the enemies";
  if (view.carrying) {
    if (out.tap == "Throw" && view.ShowsButton("Throw")) throwingUntil_ = now + kThrowWindup;
    return;
  }
  const SeenThing* inTheWay = enemy && FlatDistance(enemy->position, view.hero) < kInTheWay ? enemy : nullptr;
  if (inTheWay && (!view.keys.empty() || !view.destinations.empty())) {
    Fight(view, *inTheWay, now, out);  // an enemy at the hero's elbow stops the walk to the key
  } else if (const SeenThing* key = Nearest(view.keys, view.hero)) {
    out.walkTo = key->position, out.arriveWithin = 0.2f, out.why = "take the key";
  } else if (const SeenThing* goal = Nearest(view.destinations, view.hero)) {
    out.walkTo = goal->position, out.arriveWithin = 0.2f, out.why = "enter the destination";
  } else if (enemyNear) {
    Fight(view, *enemy, now, out);
  } else if (const SeenThing* wreck = Nearest(view.wrecks, view.hero)) {
    Wreck(view, *wreck, now, out);
  } else if ((!view.throwTargets.empty() || !view.roadBlocks.empty()) && FetchProp(view, now, out)) {
  } else if (enemy) {
    Fight(view, *enemy, now, out);
  } else if (const SeenThing* box = Nearest(view.healthBoxes, view.hero)) {
    out.walkTo = box->position, out.arriveWithin = 0.2f, out.why = "pick up a health box";
  } else if (exploreSign_ < 0.f && FetchProp(view, now, out)) {
    // The whole street walked and nothing left: what is there to lift is what the level wants.
  } else {
    Explore(view, out);
  }
}

// Carrying: a marked car is wrecked by the throw itself; anything else goes to the nearest target
// within throwing range, or into the road block; else it is thrown away.
void AutopilotPlan::Carry(const AutopilotView& view, AutopilotIntent& out) {
  if (view.carryingWreck) {
    out.tap = "Throw", out.why = "throw the marked car";
    return;
  }
  std::vector<SeenThing> targets;
  for (const SeenThing& t : view.throwTargets)
    if (t.object == view.held) out.tap = "Throw", out.why = "put the target down";
    else targets.push_back(t);
  if (!out.tap.empty()) return;
  if (const SeenThing* target = Nearest(targets, view.hero)) {
    out.why = "throw at " + target->object->name();
    if (FlatDistance(target->position, view.hero) > kThrowFrom) {
      out.walkTo = target->position, out.arriveWithin = kThrowFrom - 1.f;
      return;
    }
    if (!Facing(view, target->position, kThrowFacing)) {
      // Turned on the spot to face it: the prop flies where the hero faces at the release.
      out.faceTo = target->position;
      return;
    }
    out.tap = "Throw";
    return;
  }
  if (const SeenThing* block = Nearest(view.roadBlocks, view.hero)) {
    // A thrown vehicle flies a few metres with its colliders off: it is let go short of the block,
    // so that it is inside when they come back on.
    out.why = "throw it into the road block";
    if (FlatDistance(block->position, view.hero) > kThrowIntoBlockFrom) {
      out.walkTo = block->position, out.arriveWithin = kThrowIntoBlockFrom - 0.5f;
      return;
    }
    if (!Facing(view, block->position, kThrowFacing)) {
      out.faceTo = block->position;
      return;
    }
    out.tap = "Throw";
    return;
  }
  // Nothing to throw it at: hold it a while first (a lesson may still want to say how to throw).
  out.why = "hold it up";
  if (view.carriedFor > kHoldBeforeThrowing) out.tap = "Throw", out.why = "throw it";
}

// A prop to throw at a target, or a vehicle not yet in the road block; lifted once "LiftUp" shows.
bool AutopilotPlan::FetchProp(const AutopilotView& view, double now, AutopilotIntent& out) {
  // Left out: what the hero never got to, and what has fallen through the street.
  const auto reachable = [this](const SeenThing& t) { return !outOfReach_.contains(t.object) && t.position.y > kFallenBelow; };
  std::vector<SeenThing> wanted;
  if (!view.throwTargets.empty() || view.roadBlocks.empty()) {
    // What offers the lift at the first touch before a street prop that only turns liftable on the next.
    for (const SeenThing& p : view.props)
      if (p.object->CompareTag("LiftableObj") && reachable(p)) wanted.push_back(p);
    if (wanted.empty()) std::copy_if(view.props.begin(), view.props.end(), std::back_inserter(wanted), reachable);
  } else {
    // A vehicle the block has counted is tagged so no more.
    std::copy_if(view.vehicles.begin(), view.vehicles.end(), std::back_inserter(wanted), reachable);
  }
  const SeenThing* prop = Nearest(wanted, view.hero);
  // The clock runs only while the hero is after this one prop (not through fights or carries) and
  // gets no closer to it.
  const float distance = prop ? FlatDistance(prop->position, view.hero) : 0.f;
  if (prop && (prop->object != fetching_ || now - fetchedAt_ > kTapGap || distance < fetchingClosest_ - kCloser))
    fetching_ = prop->object, fetchingSince_ = now, fetchingClosest_ = distance;
  fetchedAt_ = now;
  if (prop && now - fetchingSince_ > kGiveUpFetch) {
    outOfReach_.insert(prop->object);  // thrown over a wall, or wedged where the hero cannot get at it
    fetching_ = nullptr;
    return false;
  }
  // Only what is wanted is lifted when the lift is offered: not a drum of a road block's barrier, nor
  // the truck that is the target.
  if (view.canLift && prop && FlatDistance(prop->position, view.hero) < kLiftReach) {
    out.tap = "LiftUp", out.why = "lift it";
    return true;
  }
  if (!prop) return false;
  out.walkTo = prop->position, out.arriveWithin = 0.6f, out.why = "fetch " + prop->object->name();
  return true;
}

// A marked car: lifted and thrown once the lift is offered (one throw wrecks it), else walked into and
// struck, and after a while of striking it is walked into again to find the lift.
void AutopilotPlan::Wreck(const AutopilotView& view, const SeenThing& car, double now, AutopilotIntent& out) {
  out.why = "wreck a marked car";
  if (view.canLift && FlatDistance(car.position, view.hero) < kLiftReach) {
    out.tap = "LiftUp", out.why = "lift the marked car";
    return;
  }
  if (FlatDistance(car.position, view.hero) > kWreckReach) {
    out.walkTo = car.position, out.arriveWithin = kWreckReach - 0.2f;
    return;
  }
  // Up against it: keep walking at its middle, which brings it in front of the hero's hands.
  out.walkTo = car.position, out.arriveWithin = 0.f;
  Strike(view, car.position, now, out);
}

void AutopilotPlan::Fight(const AutopilotView& view, const SeenThing& enemy, double now, AutopilotIntent& out) {
  out.why = "fight " + std::to_string(static_cast<int>(view.enemies.size())) + " enemies";
  if (engaged_ != enemy.object || enemy.health < engagedHealth_) blowsUnlanded_ = 0;
  if (engaged_ != enemy.object) backOffs_ = 0;
  engaged_ = enemy.object, engagedHealth_ = enemy.health;
  if (blowsUnlanded_ >= kNoBlowLands) {
    blowsUnlanded_ = 0;
    backOffUntil_ = now + kBackOff;
    if (++backOffs_ >= kTriesPerEnemy) unhittable_.insert(enemy.object);
  }
  if (now < backOffUntil_) {
    glm::vec3 away = view.hero - enemy.position;
    away.y = 0.f;
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : -view.heroForward;
    out.walkTo = view.hero + away * 3.f, out.arriveWithin = 0.2f, out.why = "step back from an enemy";
    return;
  }
  if (FlatDistance(enemy.position, view.hero) > kReach) {
    out.walkTo = enemy.position, out.arriveWithin = kReach * 0.8f;
    return;
  }
  Strike(view, enemy.position, now, out);
}

void AutopilotPlan::Strike(const AutopilotView& view, glm::vec3 at, double now, AutopilotIntent& out) {
  glm::vec3 to = at - view.hero;
  to.y = 0.f;
  if (glm::length(to) > 1e-3f && glm::dot(glm::normalize(to), view.heroForward) < kFacing) {
    out.faceTo = at;
    return;
  }
  if (now < nextBlowAt_) return;
  nextBlowAt_ = now + kBlowGap;
  ++blowsUnlanded_;
  // Punches with a kick now and then on the HUD's buttons (a full meter turns the punch into the super
  // power); the desktop keys only where the HUD shows no buttons.
  ++blows_;
  const bool kick = blows_ % 6 == 0;
  const char* button = kick ? "Kick" : "Punch";
  if (view.ShowsButton(button))
    out.tap = button;
  else
    out.keys.push_back(kick ? eng::KeyCode::X : eng::KeyCode::Z);
  if (blows_ % 10 == 0 && !view.ShowsButton("Punch")) out.keys.push_back(eng::KeyCode::F);
}

// Nothing in sight to do: on down the street, and back the other way from its end.
void AutopilotPlan::Explore(const AutopilotView& view, AutopilotIntent& out) {
  const glm::vec3 ahead = *streetAhead_ * exploreSign_;
  if (exploredTo_.x == std::numeric_limits<float>::lowest() || glm::dot(view.hero - exploredTo_, ahead) > 0.f)
    exploredTo_ = view.hero;
  out.walkTo = exploredTo_ + ahead * kExploreStep;
  out.arriveWithin = 0.5f;
  out.why = exploreSign_ > 0.f ? "walk on down the street" : "walk back up the street";
}

void AutopilotPlan::TurnBack() {
  exploreSign_ = -exploreSign_;
  exploredTo_ = glm::vec3(std::numeric_limits<float>::lowest());
}
