#pragma once

// One engine for a whole fuzz run: the shipped assets, every component class of the game, its
// systems, no window and no network. Each input builds into its world and is cleared away after.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>
#include <unistd.h>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/store/PrefStore.h"

class FuzzGame {
 public:
  static eng::Engine& Get() {
    static const std::unique_ptr<eng::Engine> engine = Make();
    return *engine;
  }

  // The world holds nothing once an input is done: whatever a load left goes (kept objects too).
  static void Clear() {
    eng::World& world = Get().world();
    world.DestroyAll();
    world.FlushDestroys();
  }

  // A failed load must leave no object behind; anything else is a fault worth a crash report.
  static void ExpectEmpty() {
    if (!Get().world().objects().empty()) std::abort();
  }

 private:
  static std::unique_ptr<eng::Engine> Make() {
    spdlog::set_level(spdlog::level::off);  // load failures are expected here; logging them only slows the run
    eng::EngineOptions options;
    options.assetsDir = SKY_DEFAULT_ASSETS;
    options.dataDir = std::filesystem::temp_directory_path() / ("skyline-fuzz-" + std::to_string(::getpid()));
    options.headless = true;
    options.publisher = "off";
    auto engine = std::make_unique<eng::Engine>(options, RegisterGameTypes, eng::PrefStore::InMemory());
    engine->scenes().LoadBuildList();
    InstallGameSystems(*engine);
    return engine;
  }
};
