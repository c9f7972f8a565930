#pragma once

// One run of the real game through the headless runner, in process: the shipped assets (or a fixture
// folder), a fresh data folder, an input script, and at exit the scene trace, the store and chosen fields.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "enemies/EnemyController.h"
#include "engine/app/Runner.h"
#include "hero/NewTouch.h"
#include "state/Loading.h"
#include "support/TestWorld.h"

namespace e2e {

using nlohmann::json;

inline const std::filesystem::path& Assets() {
  static const std::filesystem::path dir = std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets";
  return dir;
}

struct SceneAt {
  double at;
  std::string name;
};

class GameRun {
 public:
  explicit GameRun(std::filesystem::path assetsDir = Assets()) : assets(std::move(assetsDir)) { ResetStatics(); }
  ~GameRun() { ResetStatics(); }

  // The game's statics outlive a run in this process (a separate game process starts them afresh):
  // a level still queued, the enemies counted down, a stick left held by a run stopped mid-drag.
  static void ResetStatics() {
    Loading::LevelToLoad.clear();
    EnemyController::NoOfEnemiesDead = 0;
    NewTouch::InputVector = glm::vec3(0.f);
  }

  // `fields` are FieldDumper paths, read at exit.
  int Run(std::vector<std::string> extra, const json& script = json::array(),
          const std::vector<std::string>& fields = {}) {
    std::vector<std::string> args = {"--headless",
                                     "--assets",
                                     assets.string(),
                                     "--data-dir",
                                     (dir.path() / "data").string(),
                                     "--input",
                                     dir.WriteJson("script.json", script).string(),
                                     "--dump-store",
                                     (dir.path() / "store.json").string(),
                                     "--trace-scenes",
                                     (dir.path() / "trace.txt").string()};
    // No network unless a test names a publisher: a server someone runs on this machine must not
    // change the scene trace.
    if (std::find(extra.begin(), extra.end(), "--publisher") == extra.end())
      args.insert(args.end(), {"--publisher", "off"});
    for (const std::string& f : fields) args.insert(args.end(), {"--field", f});
    if (!fields.empty()) args.insert(args.end(), {"--dump-fields", (dir.path() / "fields.json").string()});
    args.insert(args.end(), extra.begin(), extra.end());
    eng::RunnerSetup setup;
    setup.registerTypes = RegisterGameTypes;
    setup.installSystems = install;
    return eng::Runner::Main(args, setup);
  }
  std::vector<SceneAt> Trace() const {
    std::ifstream in(dir.path() / "trace.txt");
    std::vector<SceneAt> out;
    for (SceneAt s; in >> s.at >> s.name;) out.push_back(s);
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& s : Trace()) out.push_back(s.name);
    return out;
  }
  json Store() const { return ReadJson("store.json"); }
  json Fields() const { return ReadJson("fields.json"); }
  // The store keys of `expected` with their values in the dumped store (absent keys read null).
  json StoreSubset(const json& expected) const {
    const json store = Store();
    json out = json::object();
    for (const auto& [key, value] : expected.items()) out[key] = store.contains(key) ? store[key] : json();
    return out;
  }

  std::filesystem::path assets;
  skytest::TempDir dir;
  // The runner's systems; a test may add its own after the game's (an autopilot).
  std::function<void(eng::Engine&)> install = InstallGameSystems;

 private:
  json ReadJson(const std::string& name) const {
    std::ifstream in(dir.path() / name);
    return in ? json::parse(in) : json();
  }
};

}  // namespace e2e
