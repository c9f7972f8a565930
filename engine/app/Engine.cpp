/*
 * Builds the services and runs them through a frame in a fixed order. Time advances first because
 * later stages use its deltas. Fixed steps come before Update, then animation, late updates,
 * tweens and rendering follow, and pending destroys are flushed after rendering.
 */
#include "engine/app/Engine.h"

#include <spdlog/spdlog.h>

namespace eng {

Engine::Engine(EngineOptions options, const RegisterTypes& registerTypes, std::unique_ptr<PrefStore> store)
    : options_(std::move(options)),
      scheduler_(time_),
      world_(*this, types_, scheduler_),
      prefs_(store ? std::move(store) : std::make_unique<PrefStore>(options_.dataDir / "prefs.db")),
      random_(options_.seed),
      resources_(options_.assetsDir, options_.screenSet),
      scenes_(*this) {
  if (registerTypes) registerTypes(types_);
}

Engine::~Engine() {
  // Behaviours go before the services they may touch in OnDisable/OnDestroy.
  world_.DestroyAll();
  systems_.clear();
}

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  return *systems_.back();
}

void Engine::FixedSteps() {
  const float step = time_.fixedDeltaTime();
  fixedAccumulator_ += time_.deltaTime();
  // Unused time carries over: a 0.05 frame with a 0.02 step runs two steps and leaves 0.01. The
  // small tolerance still runs a step when rounding leaves the sum just short.
  while (fixedAccumulator_ >= step - 1e-6) {
    fixedAccumulator_ -= step;
    time_.BeginFixedStep();
    world_.FixedUpdate();
    for (auto& s : systems_) s->OnFixedStep(step);
    time_.EndFixedStep();
  }
}

void Engine::Frame(float unscaledDelta) {
  time_.BeginFrame(unscaledDelta);
  input_.BeginFrame(unscaledDelta);
  world_.RunPendingStarts();
  FixedSteps();
  // Repeated so that behaviours created during the fixed steps can start before Update.
  world_.RunPendingStarts();
  for (auto& s : systems_) s->OnPreUpdate();
  world_.Update();
  scheduler_.Tick();
  const float dt = time_.deltaTime();
  for (auto& s : systems_) s->OnAnimate(dt);
  world_.LateUpdate();
  for (auto& s : systems_) s->OnTween(dt);
  for (auto& s : systems_) s->OnRender();
  EndOfFrame();
}

void Engine::EndOfFrame() {
  world_.FlushDestroys();
  for (auto& s : systems_) s->OnEndOfFrame();
  scenes_.EndOfFrame();
}

}  // namespace eng
