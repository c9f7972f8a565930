// The shipped level scenes: a headless frame with every enemy of the level awake and chasing the hero,
// a level's load from the request to its first frame (no loading screen in between), and the
// heaviest level's rendered frame at 1280x720 against an empty scene's.
//
// Each benchmark takes the level by name; LEVEL_BENCH_HEAVIEST names the level of the rendered
// frame (default "Level5"). LEVEL_BENCH_FRAMES fixes the number of measured frames (default: as many
// as a second holds), so that two builds' instruction counts under a profiler compare frame for frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "enemies/EnemyController.h"
#include "engine/app/Engine.h"
#include "engine/app/WindowUse.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "hero/PlayerController.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kFrame = 1.f / 60.f;

const std::vector<std::string>& Levels() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out = {"IntroLevel"};
    for (int i = 1; i <= 20; ++i) out.push_back("Level" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) out.push_back("AssistantLevel" + std::to_string(i));
    out.push_back("BossLevel");
    return out;
  }();
  return names;
}

// The shipped assets with one extra scene, "Empty" (a camera and nothing else), first in the build.
class BenchAssets {
 public:
  BenchAssets() : dir_(fs::temp_directory_path() / ("skyline-levelbench-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    const fs::path shipped = SKY_DEFAULT_ASSETS;
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), dir_ / entry.path().filename());
    json build = json::array({"Empty"});
    for (const auto& entry : fs::directory_iterator(shipped / "scenes")) {
      const std::string stem = entry.path().stem().string();
      if (stem == "build") continue;
      fs::create_symlink(entry.path(), dir_ / "scenes" / entry.path().filename());
      build.push_back(stem);
    }
    std::ofstream(dir_ / "scenes" / "build.json") << json{{"scenes", build}}.dump();
    const json camera = {{"name", "Main Camera"},
                         {"tag", "MainCamera"},
                         {"components", {{{"type", "Camera"}}}}};
    std::ofstream(dir_ / "scenes" / "Empty.json") << json{{"name", "Empty"}, {"objects", {camera}}}.dump();
  }
  ~BenchAssets() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

const BenchAssets& Assets() {
  static const BenchAssets assets;
  return assets;
}

std::unique_ptr<eng::Engine> MakeGame(bool headless = true) {
  eng::EngineOptions o;
  o.headless = headless;
  o.assetsDir = Assets().dir();
  o.dataDir = Assets().dir() / "data";
  auto engine = std::make_unique<eng::Engine>(o, RegisterGameTypes, eng::PrefStore::InMemory());
  InstallGameSystems(*engine);
  engine->prefs().SetInt("SelectedChar", 1);
  engine->scenes().LoadBuildList();
  return engine;
}

void Load(eng::Engine& engine, const std::string& scene) {
  if (!engine.scenes().LoadNow(scene)) throw std::runtime_error(engine.scenes().lastError());
}

// Every enemy of the level woken, sent at the hero and unable to die; hints and pop-ups that freeze the level
// are overridden, the hero is healed, so the frame stays a fight frame.
void WakeEnemies(eng::Engine& engine) {
  for (const auto& go : engine.world().objects())
    if (auto* enemy = go->GetComponent<EnemyController>()) {
      for (eng::GameObject* up = go.get(); up; up = up->transform().parent() ? &up->transform().parent()->gameObject() : nullptr)
        up->SetActive(true);
      enemy->PlayerWithInRange = true;
      enemy->HealthOfTheEnemy = 1e9f;  // they fight for the whole measurement
    }
}

// Enemies still standing (their behaviour goes two seconds after they fall).
int AwakeEnemies(eng::Engine& engine) {
  int n = 0;
  for (const auto& go : engine.world().objects())
    if (const auto* enemy = go->GetComponent<EnemyController>()) n += go->activeInHierarchy() && enemy->enabled();
  return n;
}

void FightFrame(eng::Engine& engine, int frame) {
  engine.time().setTimeScale(1.f);
  if (PlayerController* hero = PlayerController::Instance.get()) {
    hero->HealthOfThePlayer = 100.f;
    if (frame % 18 == 0) hero->PunchFunction();
  }
  engine.Frame(kFrame);
}

void BM_LevelFrameHeadless(benchmark::State& state, const std::string& level) {
  auto engine = MakeGame();
  Load(*engine, level);
  int frame = 0;
  // The level's own set-up (the fly-over holds its enemies back) runs first; then all are woken.
  for (; frame < 5; ++frame) FightFrame(*engine, frame);
  WakeEnemies(*engine);
  for (; frame < 120; ++frame) FightFrame(*engine, frame);  // the run-in
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) FightFrame(*engine, frame++);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["fps"] = static_cast<double>(state.iterations()) / seconds;
  state.counters["enemies"] = AwakeEnemies(*engine);
  state.counters["objects"] = static_cast<double>(engine->world().objectCount());
}

// From the request to the end of the level's first frame, starting in the empty scene each time.
void BM_LevelLoad(benchmark::State& state, const std::string& level) {
  auto engine = MakeGame();
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Load(*engine, "Empty");
    engine->Frame(kFrame);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    engine->scenes().LoadScene(level);
    while (engine->scenes().GetActiveScene().name != level) engine->Frame(kFrame);
    engine->Frame(kFrame);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["load_ms"] = total / static_cast<double>(state.iterations());
}

// Milliseconds per rendered frame of `scene`, waiting for the GPU each frame.
double RenderedFrameMs(eng::SdlWindow& window, const std::string& scene, int frames) {
  auto engine = MakeGame(false);
  const eng::WindowUse use(*engine, window);
  Load(*engine, scene);
  for (int i = 0; i < 5; ++i) FightFrame(*engine, i);
  WakeEnemies(*engine);
  for (int i = 5; i < 60; ++i) FightFrame(*engine, i);
  use.render()->WaitForGpu();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    FightFrame(*engine, 60 + i);
    use.render()->WaitForGpu();
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_LevelRenderedVsEmpty(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string why;
  auto window = eng::SdlWindow::Open("LevelBench", 1280, 720, why);
  if (!window) {
    state.SkipWithError(("no GL context: " + why).c_str());
    return;
  }
  const char* heaviest = std::getenv("LEVEL_BENCH_HEAVIEST");
  const std::string level = heaviest ? heaviest : "Level5";
  double levelMs = 0, emptyMs = 0;
  for (auto _ : state) {
    emptyMs = RenderedFrameMs(*window, "Empty", 30);
    levelMs = RenderedFrameMs(*window, level, 30);
  }
  state.counters["empty_ms"] = emptyMs;
  state.counters["level_ms"] = levelMs;
  state.counters["ratio"] = levelMs / std::max(1e-9, emptyMs);
  state.SetLabel(level);
}
BENCHMARK(BM_LevelRenderedVsEmpty)->Unit(benchmark::kMillisecond)->Iterations(1);

// One frame and one load benchmark per level.
const bool kRegistered = [] {
  const char* frames = std::getenv("LEVEL_BENCH_FRAMES");
  for (const std::string& level : Levels()) {
    auto* frame = benchmark::RegisterBenchmark(("BM_LevelFrameHeadless/" + level).c_str(), BM_LevelFrameHeadless, level)
                      ->Unit(benchmark::kMicrosecond);
    if (frames)
      frame->Iterations(std::stoi(frames));
    else
      frame->MinTime(1.0);
    benchmark::RegisterBenchmark(("BM_LevelLoad/" + level).c_str(), BM_LevelLoad, level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
  }
  return true;
}();

}  // namespace
