// Fifty thugs chasing and fighting the hero in one street, headless: every frame with its physics
// steps (bodies, limb volumes, contacts), the navigation crowd, fifty-one animators and the
// behaviours. The thugs cannot die and the hero is healed each frame, so all fifty fight throughout.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "enemies/EnemyController.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "hero/PlayerController.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Simulated time per step, the same however long a frame really takes to compute.
constexpr float kFrame = 1.f / 60.f;
constexpr int kEnemies = 50;

// Builds the scene as JSON: a ground, a camera, the hero prefab and a ring of thugs around the
// origin.
json Arena() {
  json objects = json::array(
      {{{"name", "Ground"},
        {"layer", "Ground"},
        {"transform", {{"position", {0, -0.5, 0}}}},
        {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {80, 1, 80}}}}}}}},
       {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"transform", {{"position", {0, 30, -30}}, {"rotation", {45, 0, 0}}}},
        {"components", {{{"type", "Camera"}}}}},
       {{"prefab", "Heroes"}, {"name", "Heroes"}}});
  const char* looks[] = {"StreetThug", "RedShirtThug", "Assistant", "Boss"};
  for (int i = 0; i < kEnemies; ++i) {
    // Neighbours stand 7.2 degrees apart, and the radius cycles through 6, 8, 10, 12 and 14, well
    // within the 80 by 80 ground.
    const float a = 6.2831853f * static_cast<float>(i) / kEnemies, r = 6.f + 8.f * static_cast<float>(i % 5) / 4.f;
    // The four looks take turns: 13 each of the first two and 12 each of the last two.
    objects.push_back({{"prefab", looks[i % 4]},
                       {"name", "Enemy"},
                       {"transform", {{"position", {r * std::cos(a), 0, r * std::sin(a)}}}},
                       {"components",
                        {{{"type", "EnemyController"},
                          {"fields", {{"PlayerWithInRange", true}, {"HealthOfTheEnemy", 1e9}}}}}}});
  }
  return {{"name", "Arena"}, {"objects", objects}};
}

// Owns a temporary asset folder and the engine that runs on it, from set-up to removal.
class ArenaWorld {
 public:
  ArenaWorld() {
    // The process id keeps runs at the same time apart; leftovers under the same id are removed
    // first.
    dir_ = fs::temp_directory_path() / ("skyline-enemybench-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    for (const char* shared : {"prefabs", "animators"})
      fs::create_directory_symlink(fs::path(SKY_DEFAULT_ASSETS) / shared, dir_ / shared);
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete before the engine reads them.
    std::ofstream(dir_ / "scenes" / "build.json") << json{{"scenes", {"Arena"}}}.dump();
    std::ofstream(dir_ / "scenes" / "Arena.json") << Arena().dump();
    eng::EngineOptions o;
    o.assetsDir = dir_;
    o.dataDir = dir_ / "data";
    engine_ = std::make_unique<eng::Engine>(o, RegisterGameTypes, eng::PrefStore::InMemory());
    InstallGameSystems(*engine_);
    engine_->prefs().SetInt("SelectedChar", 1);
    engine_->scenes().LoadBuildList();
    // Throws rather than letting the benchmark time an empty world.
    if (!engine_->scenes().LoadNow("Arena")) throw std::runtime_error(engine_->scenes().lastError());
    // 120 frames are two simulated seconds, spent before the timed loop begins.
    for (int i = 0; i < 120; ++i) Frame();  // set-ups, the run-in, the first windows
  }
  ~ArenaWorld() {
    // The engine goes first because its asset and data folders are the ones deleted next. Removal
    // unlinks the symlinks and leaves the shared assets alone.
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The hero keeps swinging (the presses the thugs' windows allow) and is healed.
  void Frame() {
    // Healing comes before the engine's frame, so each frame starts at 100 health.
    if (PlayerController* hero = PlayerController::Instance.get()) {
      hero->HealthOfThePlayer = 100.f;
      // A punch every 18 frames (0.3 s) and a kick every 90 (1.5 s), offset by 45 so that both
      // never fall on the same frame.
      if (frame_ % 18 == 0) hero->PunchFunction();
      if (frame_ % 90 == 45) hero->KickFunction();
    }
    ++frame_;
    engine_->Frame(kFrame);
  }
  int Close() const {
    int n = 0;
    // The comparison adds 1 for each thug nearer than 1.5 and 0 for the others.
    for (auto* e : engine_->world().FindObjectsOfType<EnemyController>()) n += e->DistanceBtPlayer < 1.5f;
    return n;
  }
  int Alive() const { return static_cast<int>(engine_->world().FindObjectsOfType<EnemyController>().size()); }

 private:
  fs::path dir_;
  std::unique_ptr<eng::Engine> engine_;
  int frame_ = 0;
};

void BM_Enemies50Fighting(benchmark::State& state) {
  // Built before the clock starts, so loading and warm-up stay out of the figures.
  ArenaWorld arena;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) arena.Frame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Frames over wall time: 300 frames in 2 seconds give 150.
  state.counters["fps"] = static_cast<double>(state.iterations()) / seconds;
  // Read after the loop, so this and the next counter describe the last frame only.
  state.counters["enemies"] = arena.Alive();
  state.counters["within_1_5m"] = arena.Close();
}
BENCHMARK(BM_Enemies50Fighting)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
