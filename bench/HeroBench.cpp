// One hero frame in a populated street: the same scene (ground, 30 street props, 20 patrolling cars)
// run with and without the hero, frame for frame in one loop, so the difference is the hero's whole
// cost: its behaviours, its body, sensors and limb volumes in the physics step, and its animator.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "hero/NewTouch.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kFrame = 1.f / 60.f;
constexpr double kFrameBudgetUs = 1e6 / 60.0;

json Box(const std::string& name, glm::vec3 p, glm::vec3 size, const std::string& tag) {
  return {{"name", name},
          {"tag", tag},
          {"transform", {{"position", {p.x, p.y, p.z}}}},
          {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}}}};
}

// Props on a ring outside the hero's walking circle; cars shuttle on lanes beyond them.
json Street(bool withHero) {
  json objects = json::array({Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, "Untagged"),
                              {{"name", "Main Camera"},
                               {"tag", "MainCamera"},
                               {"transform", {{"position", {0, 30, -30}}, {"rotation", {45, 0, 0}}}},
                               {"components", {{{"type", "Camera"}}}}}});
  for (int i = 0; i < 30; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 30.f;
    objects.push_back(Box("Hydrant" + std::to_string(i), {25.f * std::cos(a), 0.5f, 25.f * std::sin(a)},
                          {0.5f, 1, 0.5f}, "LiftableStreetProp"));
  }
  for (int i = 0; i < 20; ++i) {
    const float lane = 35.f + 6.f * static_cast<float>(i % 10), side = i < 10 ? 1.f : -1.f;
    const std::string id = "car" + std::to_string(i);
    objects.push_back({{"name", id + "Front"}, {"id", id + "f"}, {"transform", {{"position", {60, 0, side * lane}}}}});
    objects.push_back({{"name", id + "Back"}, {"id", id + "b"}, {"transform", {{"position", {-60, 0, side * lane}}}}});
    objects.push_back(
        {{"prefab", "PatrolCar"},
         {"name", "Car" + std::to_string(i)},
         {"transform",
          {{"position", {-50.f + 5.f * static_cast<float>(i), 0.01f, side * lane}}, {"rotation", {0, 90, 0}}}},
         {"components",
          {{{"type", "MoveChar"}, {"fields", {{"MoveToPos", "#" + id + "f"}, {"MoveToBackPos", "#" + id + "b"}}}}}}});
  }
  if (withHero) objects.push_back({{"prefab", "Heroes"}, {"name", "Heroes"}});
  return {{"name", "Street"}, {"objects", objects}};
}

class StreetWorld {
 public:
  explicit StreetWorld(bool withHero) {
    dir_ = fs::temp_directory_path() / ("skyline-herobench-" + std::to_string(::getpid()) + (withHero ? "-a" : "-b"));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    for (const char* shared : {"prefabs", "animators"})
      fs::create_directory_symlink(fs::path(SKY_DEFAULT_ASSETS) / shared, dir_ / shared);
    std::ofstream(dir_ / "scenes" / "build.json") << json{{"scenes", {"Street"}}}.dump();
    std::ofstream(dir_ / "scenes" / "Street.json") << Street(withHero).dump();
    eng::EngineOptions o;
    o.assetsDir = dir_;
    o.dataDir = dir_ / "data";
    engine_ = std::make_unique<eng::Engine>(o, RegisterGameTypes, eng::PrefStore::InMemory());
    InstallGameSystems(*engine_);
    engine_->prefs().SetInt("SelectedChar", 1);
    engine_->scenes().LoadBuildList();
    if (!engine_->scenes().LoadNow("Street")) throw std::runtime_error(engine_->scenes().lastError());
    for (int i = 0; i < 30; ++i) engine_->Frame(kFrame);  // set-ups and settling stay outside the measurement
  }
  ~StreetWorld() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Frame() { engine_->Frame(kFrame); }
  // How far the hero is from where it started (it should be walking its circle).
  float HeroOffset() {
    const eng::GameObject* hero = engine_->world().Find("Player");
    return hero ? glm::length(hero->transform().position()) : 0.f;
  }

 private:
  fs::path dir_;
  std::unique_ptr<eng::Engine> engine_;
};

// The hero walks a circle of about 10 m: the stick turns slowly, as a player steering would.
void Steer(int frame) {
  const float a = 0.5f * kFrame * static_cast<float>(frame);
  NewTouch::InputVector = {std::sin(a), 0.f, std::cos(a)};
}

double Micros(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_HeroFrameShare(benchmark::State& state) {
  StreetWorld with(true), without(false);
  double heroUs = 0, streetUs = 0;
  int frame = 0;
  for (auto _ : state) {
    Steer(frame++);
    const auto t0 = std::chrono::steady_clock::now();
    with.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    without.Frame();
    const auto t2 = std::chrono::steady_clock::now();
    heroUs += Micros(t1 - t0);
    streetUs += Micros(t2 - t1);
  }
  NewTouch::InputVector = glm::vec3(0.f);
  state.counters["hero_offset_m"] = with.HeroOffset();
  const double n = static_cast<double>(state.iterations());
  const double heroShare = (heroUs - streetUs) / n;
  state.counters["street_us"] = streetUs / n;
  state.counters["street_with_hero_us"] = heroUs / n;
  state.counters["hero_us"] = heroShare;
  state.counters["hero_share_pct"] = 100.0 * heroShare / kFrameBudgetUs;
}
BENCHMARK(BM_HeroFrameShare)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
