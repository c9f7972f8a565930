#pragma once

// A test player: an engine system that looks at the running game once per frame and plays it the
// way a person would, only through touches on the screen and keys a player has.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "support/autopilot/AutopilotHands.h"
#include "support/autopilot/AutopilotPlan.h"
#include "support/autopilot/AutopilotRoute.h"
#include "support/autopilot/AutopilotScreens.h"
#include "support/autopilot/AutopilotSenses.h"

namespace eng {
class Engine;
}

// What the autopilot saw on its way, for the test to check afterwards.
struct AutopilotRecord {
  int mostEnemiesSeen = 0;  // standing at once, in any frame
  double mostEnemiesAt = -1.0;
};

struct AutopilotSettings {
  AutopilotOptions play;
  // The run ends this long after a scene of this name loads (empty: it never ends the run).
  std::string stopAt;
  std::string stopAfter;  // when set, only a `stopAt` reached straight from this scene ends the run
  double lingerSeconds = 0.5;
  bool log = false;  // one line per change of what the autopilot is after
  // Long runs that play on through the chain: a lost level is retried from the level-failed screen,
  // and a level still going after `giveUpAfter` seconds (0: never) is started over from the pause panel.
  bool retryLost = false;
  double giveUpAfter = 0.0;
  std::shared_ptr<AutopilotRecord> record = std::make_shared<AutopilotRecord>();
};

class Autopilot : public eng::EngineSystem {
 public:
  Autopilot(eng::Engine& engine, AutopilotSettings settings);
  const char* name() const override { return "Autopilot"; }

  void OnSceneLoaded() override;
  void OnEndOfFrame() override;

  // The runner's install hook with an autopilot added after the game's own systems.
  static std::function<void(eng::Engine&)> Installer(AutopilotSettings settings);

 private:
  void Act(const AutopilotView& view, const AutopilotIntent& intent, double now);
  void Walk(const AutopilotView& view, const AutopilotIntent& intent, double now);
  glm::vec2 StickFor(const AutopilotView& view, glm::vec3 direction) const;
  void LearnSteering(const AutopilotView& view);
  bool Stuck(const AutopilotView& view, double now);
  void CheckStop(double now);
  bool GiveUp(const AutopilotView& view, double now, AutopilotIntent& intent);

  eng::Engine& engine_;
  AutopilotSettings settings_;
  AutopilotSenses senses_;
  AutopilotPlan plan_;
  AutopilotRoute route_;
  AutopilotHands hands_;
  AutopilotScreens screens_;
  std::string lastWhy_;
  std::string lastScene_;
  double stopAtTime_ = -1.0;
  double sceneSince_ = 0.0;
  double nextGiveUpAt_ = 0.0;
  double nextTraceAt_ = 0.0;
  double nextRouteTraceAt_ = 0.0;
  glm::vec3 progressFrom_{0.f};
  double progressSince_ = 0.0;
  double sidestepUntil_ = -1.0;
  float sidestepSign_ = 1.f;
  int sidesteps_ = 0;  // stuck again soon after the last sidestep: the next goes further
  // How far the hero's walk turns from where the shown camera says the stick points (radians),
  // learnt from watching the hero walk, as a player corrects a stick that walks askew.
  float steeringSkew_ = 0.f;
  glm::vec3 lastHero_{0.f};
  glm::vec3 lastExpected_{0.f};  // the walk the last stick asked for, as the shown camera reads it
};
