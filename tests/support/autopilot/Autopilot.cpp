#include "support/autopilot/Autopilot.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <spdlog/spdlog.h>

#include "GameTypes.h"
#include "engine/core/GameObject.h"
#include "enemies/MeleeEnemy.h"
#include "engine/app/Engine.h"

namespace {

constexpr double kStuckAfter = 1.5;  // seconds of walking without getting anywhere
constexpr float kStuckBelow = 0.3f;  // metres moved in that time
constexpr double kSidestep = 0.6;    // seconds of walking sideways to get round what blocks
constexpr double kStuckAgainWithin = 4.0;  // seconds after a sidestep in which being stuck again counts
constexpr int kWiderSidesteps = 3;   // sidesteps to one side, each longer, before trying the other
constexpr float kLearnAbove = 0.02f;  // metres walked in a frame that say where the stick points
constexpr float kLearnRate = 0.04f;   // of the difference, per frame
constexpr float kTurnOnTheSpot = 0.12f;  // a stick this short turns the hero with hardly a step
constexpr double kGiveUpGap = 1.0;  // the pause key toggles the panel while held: one press or tap, then wait

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

Autopilot::Autopilot(eng::Engine& engine, AutopilotSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      senses_(engine, settings_.play.walkInto),
      plan_(settings_.play),
      route_(engine),
      hands_(engine) {
  screens_.RetryLost(settings_.retryLost);
  // A long run's log can be asked for without a rebuild.
  if (const char* log = std::getenv("AUTOPILOT_LOG"); log && *log == '1') settings_.log = true;
}

std::function<void(eng::Engine&)> Autopilot::Installer(AutopilotSettings settings) {
  return [settings](eng::Engine& engine) {
    InstallGameSystems(engine);
    engine.AddSystem(std::make_unique<Autopilot>(engine, settings));
  };
}

void Autopilot::OnSceneLoaded() {
  hands_.LetGo();
  plan_.Reset();
  route_.Clear();
  screens_.Reset();
  // Each scene's stick is learnt afresh, so a level in a chain plays as it does alone.
  steeringSkew_ = 0.f;
  lastExpected_ = glm::vec3(0.f);
  sceneSince_ = engine_.time().unscaledTime();
  const std::string& scene = engine_.scenes().GetActiveScene().name;
  if (settings_.log) spdlog::info("autopilot: scene {} at {:.2f} s", scene, engine_.time().unscaledTime());
  const auto same = [this](const std::string& a, const std::string& b) {
    return engine_.scenes().CanonicalName(a) == engine_.scenes().CanonicalName(b);
  };
  const bool after = settings_.stopAfter.empty() || same(settings_.stopAfter, lastScene_);
  if (!settings_.stopAt.empty() && stopAtTime_ < 0.0 && after && same(settings_.stopAt, scene))
    stopAtTime_ = engine_.time().unscaledTime() + settings_.lingerSeconds;
  lastScene_ = scene;
}

void Autopilot::CheckStop(double now) {
  if (stopAtTime_ >= 0.0 && now >= stopAtTime_) engine_.Quit();
}

void Autopilot::OnEndOfFrame() {
  const double now = engine_.time().unscaledTime();
  CheckStop(now);
  hands_.BeginFrame();
  const AutopilotView view = senses_.Look();
  if (static_cast<int>(view.enemies.size()) > settings_.record->mostEnemiesSeen) {
    settings_.record->mostEnemiesSeen = static_cast<int>(view.enemies.size());
    settings_.record->mostEnemiesAt = now;
  }
  AutopilotIntent intent;
  if (!view.heroSeen && screens_.Decide(view, now, intent.tap)) intent.why = "screen: " + intent.tap;
  else if (!GiveUp(view, now, intent)) intent = plan_.Decide(view, now);
  if (settings_.log && intent.why != lastWhy_)
    spdlog::info("autopilot {:.2f} s [{}]: {}", now, view.scene, intent.why);
  lastWhy_ = intent.why;
  if (settings_.log && view.heroSeen && now >= nextTraceAt_) {
    nextTraceAt_ = now + 2.0;
    std::string shown;
    for (const std::string& b : view.buttons) shown += " " + b;
    spdlog::info("autopilot {:.2f} s: hero ({:.1f}, {:.1f}, {:.1f}) health {:.0f}{}, stick {}, buttons{}{}", now, view.hero.x,
                 view.hero.y, view.hero.z, view.heroHealth, view.held ? " holding " + view.held->name() : std::string(),
                 hands_.stickHeld() ? "held" : "free", shown,
                 intent.walkTo ? fmt::format(" -> ({:.1f}, {:.1f}, {:.1f})", intent.walkTo->x, intent.walkTo->y,
                                             intent.walkTo->z)
                               : std::string());
    if (!view.enemies.empty()) {
      const SeenThing& e = view.enemies.front();
      const auto* melee = e.object->GetComponent<MeleeEnemy>();
      spdlog::info("autopilot {:.2f} s: first enemy {} at ({:.1f}, {:.1f}, {:.1f}) of {}, health {:.0f}, hero seen {} "
                   "in range {} player {}, facing {:.2f}",
                   now, e.object->name(), e.position.x, e.position.y, e.position.z, view.enemies.size(),
                   melee ? melee->HealthOfTheEnemy : -1.f, melee && melee->PlayerAnimator ? 1 : 0,
                   melee && melee->PlayerWithInRange ? 1 : 0, melee && melee->Player ? 1 : 0,
                   glm::dot(glm::normalize(glm::vec3(e.position.x - view.hero.x, 0.f, e.position.z - view.hero.z)),
                            view.heroForward));
    }
  }
  Act(view, intent, now);
}

// A level that has gone on too long is started over as a player would: the pause key, then "PauseRetry".
// The same key may also raise the exit question, which is answered "No" first.
bool Autopilot::GiveUp(const AutopilotView& view, double now, AutopilotIntent& intent) {
  if (!view.heroSeen || settings_.giveUpAfter <= 0.0 || now - sceneSince_ < settings_.giveUpAfter) return false;
  intent.why = "give up";
  if (now < nextGiveUpAt_) return true;
  nextGiveUpAt_ = now + kGiveUpGap;
  if (view.ShowsButton("No")) intent.tap = "No";
  else if (view.ShowsButton("PauseRetry")) intent.tap = "PauseRetry";
  else intent.keys.push_back(eng::KeyCode::Escape);
  intent.why += intent.tap.empty() ? ": pause" : ": " + intent.tap;
  return true;
}

void Autopilot::Act(const AutopilotView& view, const AutopilotIntent& intent, double now) {
  LearnSteering(view);
  lastExpected_ = glm::vec3(0.f);
  if (!intent.tap.empty()) hands_.Tap(intent.tap);
  for (eng::KeyCode k : intent.keys) hands_.Press(k);
  if (view.frozen || !view.heroSeen) {
    hands_.Steer({0.f, 0.f});
    return;
  }
  Walk(view, intent, now);
}

static glm::vec3 Turned(glm::vec3 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x + s * v.z, 0.f, -s * v.x + c * v.z};
}

static float SignedAngle(glm::vec3 from, glm::vec3 to) {
  return std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z);
}

void Autopilot::LearnSteering(const AutopilotView& view) {
  glm::vec3 walked = view.hero - lastHero_;
  walked.y = 0.f;
  lastHero_ = view.hero;
  if (!hands_.stickHeld() || view.frozen || glm::length(lastExpected_) < 0.5f || glm::length(walked) < kLearnAbove)
    return;
  float error = SignedAngle(lastExpected_, walked) - steeringSkew_;
  error = std::atan2(std::sin(error), std::cos(error));
  steeringSkew_ += kLearnRate * error;
}

glm::vec2 Autopilot::StickFor(const AutopilotView& view, glm::vec3 direction) const {
  direction.y = 0.f;
  if (glm::length(direction) < 1e-4f) return {0.f, 0.f};
  direction = Turned(glm::normalize(direction), -steeringSkew_);
  const glm::vec2 stick{glm::dot(direction, view.cameraRight), glm::dot(direction, view.cameraForward)};
  return glm::length(stick) > 1e-4f ? glm::normalize(stick) : stick;
}

bool Autopilot::Stuck(const AutopilotView& view, double now) {
  if (Flat(view.hero, progressFrom_) > kStuckBelow) {
    progressFrom_ = view.hero;
    progressSince_ = now;
    return false;
  }
  if (now - progressSince_ < kStuckAfter) return false;
  progressSince_ = now;
  return true;
}

void Autopilot::Walk(const AutopilotView& view, const AutopilotIntent& intent, double now) {
  if (intent.walkTo && Flat(*intent.walkTo, view.hero) > intent.arriveWithin) {
    const glm::vec3 corner = route_.Toward(view.hero, *intent.walkTo, now);
    glm::vec3 heading = corner - view.hero;
    if (settings_.log && now >= nextRouteTraceAt_) {
      nextRouteTraceAt_ = now + 2.0;
      spdlog::info("autopilot {:.2f} s: corner ({:.1f}, {:.1f}) cam fwd ({:.2f}, {:.2f}) right ({:.2f}, {:.2f})", now,
                   corner.x, corner.z, view.cameraForward.x, view.cameraForward.z, view.cameraRight.x,
                   view.cameraRight.z);
    }
    if (Stuck(view, now)) {
      // Something is in the way: jump and step aside, one side then the other; at the end of the
      // street the walk turns back.
      if (intent.why.find("street") != std::string::npos) plan_.TurnBack();
      if (!view.ShowsButton("Jump") || !hands_.Tap("Jump")) hands_.Press(eng::KeyCode::Space);
      // Something wide (a parked truck) takes longer steps to one side to get round.
      sidesteps_ = now - sidestepUntil_ < kStuckAgainWithin ? sidesteps_ + 1 : 0;
      if (sidesteps_ % kWiderSidesteps == 0) sidestepSign_ = -sidestepSign_;
      sidestepUntil_ = now + kSidestep * (1 + sidesteps_ % kWiderSidesteps);
      route_.Clear();
    }
    if (now < sidestepUntil_) heading = glm::cross(heading, glm::vec3(0.f, sidestepSign_, 0.f)) + heading * 0.3f;
    const glm::vec2 stick = StickFor(view, heading);
    lastExpected_ = stick.x * view.cameraRight + stick.y * view.cameraForward;
    hands_.Steer(stick);
    return;
  }
  progressFrom_ = view.hero;
  progressSince_ = now;
  if (intent.faceTo) {
    hands_.Steer(StickFor(view, *intent.faceTo - view.hero) * kTurnOnTheSpot);
    return;
  }
  hands_.Steer({0.f, 0.f});
}
