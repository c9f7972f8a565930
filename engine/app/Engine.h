/*
 * Holds the services of one game and hands out references to them, so other code reaches the
 * world, time or input through a single object. Systems are plugged in as an ordered list and can
 * be found again by type. Quitting is a flag to be polled; setting it does not cut the current
 * frame short.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/EngineOptions.h"
#include "engine/app/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/schedule/Scheduler.h"
#include "engine/store/PrefStore.h"

namespace eng {

// One running game: owns every engine service and runs the frame in its fixed order.
class Engine {
 public:
  using RegisterTypes = std::function<void(TypeRegistry&)>;
  // A null store makes the engine open prefs.db in the data directory; a given store is used
  // instead.
  Engine(EngineOptions options, const RegisterTypes& registerTypes, std::unique_ptr<PrefStore> store = nullptr);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  const EngineOptions& options() const { return options_; }
  TypeRegistry& types() { return types_; }
  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  World& world() { return world_; }
  PrefStore& prefs() { return *prefs_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  SceneManager& scenes() { return scenes_; }

  // Takes ownership. Hooks run in the order systems were added, and the returned reference
  // survives later additions because the list holds pointers.
  EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
  template <class S>
  S* GetSystem() const;
  const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

  // One frame: input was fed before; everything else runs here in order.
  void Frame(float unscaledDelta);

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void FixedSteps();
  void EndOfFrame();

  // Declaration order is construction order and matters here: scheduler_ is given time_, world_ is
  // given types_ and scheduler_, and prefs_ and resources_ are built from options_.
  EngineOptions options_;
  TypeRegistry types_;
  Time time_;
  Scheduler scheduler_;
  World world_;
  std::unique_ptr<PrefStore> prefs_;
  Input input_;
  Random random_;
  Resources resources_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // Frame time not yet spent on fixed steps, carried from one frame to the next.
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
};

// The first added system that is an S or derives from it wins; null when there is none. The engine
// keeps ownership.
template <class S>
S* Engine::GetSystem() const {
  for (const auto& s : systems_)
    if (auto* t = dynamic_cast<S*>(s.get())) return t;
  return nullptr;
}

}  // namespace eng
