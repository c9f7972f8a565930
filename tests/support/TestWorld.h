/*
 * Gives each test its own engine over a temporary folder and an in-memory preference store.
 * TempDir owns the folder, and TestWorld writes the build list there, creates the engine on it and
 * then loads that list. A test writes its scenes and prefabs, loads a scene by name, steps frames
 * and looks objects up through Get and C, which throw instead of returning null.
 */
#pragma once

// A small engine for tests: an in-memory store, a throwaway assets folder the test fills with
// scene and prefab files, and frame stepping.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace skytest {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter keeps
    // several folders within one process apart.
    path_ = fs::temp_directory_path() /
            ("skyline-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left by a run that died could otherwise bring old files
    // into this test.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    // With an error code the removal reports failure without throwing; an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path Write(const std::string& relative, const std::string& text) const {
    const fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text has left its buffer
    // before the path is returned.
    std::ofstream(p) << text;
    return p;
  }
  fs::path WriteJson(const std::string& relative, const nlohmann::json& j) const { return Write(relative, j.dump(2)); }

 private:
  fs::path path_;
};

class TestWorld {
 public:
  explicit TestWorld(const eng::Engine::RegisterTypes& reg, const std::vector<std::string>& build = {"Main"}) {
    assets_.WriteJson("scenes/build.json", {{"scenes", build}});
    eng::EngineOptions o;
    o.assetsDir = assets_.path();
    // Inside the temporary folder, so it is removed along with the assets.
    o.dataDir = assets_.path() / "data";
    engine_ = std::make_unique<eng::Engine>(o, reg, eng::PrefStore::InMemory());
    engine_->scenes().LoadBuildList();
  }

  eng::Engine& engine() { return *engine_; }
  eng::World& world() { return engine_->world(); }
  const TempDir& assets() const { return assets_; }

  void WriteScene(const std::string& name, const nlohmann::json& objects) {
    assets_.WriteJson("scenes/" + name + ".json", {{"name", name}, {"objects", objects}});
  }
  void WritePrefab(const std::string& name, const nlohmann::json& object) {
    assets_.WriteJson("prefabs/" + name + ".json", object);
  }
  bool Load(const std::string& name) { return engine_->scenes().LoadNow(name); }
  // An object by name, inactive ones too; a missing object or component fails the test loudly.
  eng::GameObject& Get(const std::string& name) {
    eng::GameObject* o = engine_->world().FindAny(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  template <class T>
  T& C(const std::string& name) {
    T* c = Get(name).template GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + name);
    return *c;
  }
  void Frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  // Runs frames until `seconds` of unscaled time have passed.
  void Seconds(double seconds, float dt = 1.f / 60.f) {
    // The small allowance absorbs rounding: frame steps whose sum lands a hair short of the end
    // would otherwise cost one extra frame.
    const double end = engine_->time().unscaledTime() + seconds - 1e-9;
    while (engine_->time().unscaledTime() < end) engine_->Frame(dt);
  }

 private:
  // Declared before the engine because members are destroyed in reverse order: the engine goes
  // first, while its folder still exists.
  TempDir assets_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace skytest
