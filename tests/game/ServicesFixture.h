#pragma once

// A game engine on the shipped services scenes ("SampleScene", "BaseScene") with stand-ins for
// the game's first scenes, its own assets and data folders, and a publisher base address chosen by
// the test. Frames run until a condition holds, with a real-time cap for the network's answers.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/app/FieldDumper.h"
#include "sdk/Services.h"
#include "sdk/native/StandInNative.h"
#include "sdk/native/StandInNativeLibrary.h"
#include "services/MenuAdHandler_Kestrel.h"
#include "services/PluginManager.h"
#include "support/PublisherFixture.h"
#include "support/TestWorld.h"

namespace servicestest {

using nlohmann::json;
namespace fs = std::filesystem;

class ServicesAssets {
 public:
  ServicesAssets() {
    const fs::path shipped = skytest::RepoRoot() / "assets";
    dir.WriteJson("scenes/build.json", {{"scenes", {"SampleScene", "BaseScene", "Splash", "MenuNew"}}});
    for (const char* scene : {"SampleScene", "BaseScene"})
      fs::copy_file(shipped / "scenes" / (std::string(scene) + ".json"), dir.path() / "scenes" / (std::string(scene) + ".json"));
    for (const char* scene : {"Splash", "MenuNew"})
      dir.WriteJson(std::string("scenes/") + scene + ".json", {{"name", scene}, {"objects", json::array()}});
    fs::copy(shipped / "publisher", dir.path() / "publisher");
    deployment = json::parse(std::ifstream(shipped / "deployment.json"));
    WriteDeployment();
  }
  void WriteDeployment() const { dir.WriteJson("deployment.json", deployment); }

  skytest::TempDir dir;
  json deployment;
};

// One start of the game; a second ServicesRun on the same folders is the next start.
class ServicesRun {
 public:
  ServicesRun(const ServicesAssets& assets, const fs::path& dataDir, const std::string& publisher,
              const std::string& architecture = "x86_64") {
    PluginManager::RotationInterstitialAdsPreference = -1;
    PluginManager::RotationRewardedAdsPreference = -1;
    MenuAdHandler_Kestrel::isAdLoaded = false;
    eng::EngineOptions o;
    o.assetsDir = assets.dir.path();
    o.dataDir = dataDir;
    o.publisher = publisher;
    engine_ = std::make_unique<eng::Engine>(o, RegisterGameTypes);
    InstallGameSystems(*engine_);
    native().setArchitecture(architecture);
    engine_->scenes().LoadBuildList();
    engine_->scenes().AddSceneLoaded([this](const eng::Scene& s) { trace_.push_back(s.name); });
    EXPECT_TRUE(engine_->scenes().LoadNow("SampleScene"));
  }

  eng::Engine& engine() { return *engine_; }
  sdk::native::StandInNativeLibrary& native() {
    return dynamic_cast<sdk::native::StandInNativeLibrary&>(sdk::Services::Of(*engine_)->nativeLibrary());
  }
  std::string Active() const { return engine_->scenes().GetActiveScene().name; }
  const std::vector<std::string>& trace() const { return trace_; }
  json Field(const std::string& path) { return eng::FieldDumper::Read(*engine_, path); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kStep);
  }
  // Frames until `done` holds; a little real time per frame lets the loopback server answer.
  bool Until(const std::function<bool()>& done, double realSeconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine_->Frame(kStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool UntilScene(const std::string& scene) { return Until([&] { return Active() == scene; }); }

  static constexpr float kStep = 1.f / 60.f;

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::vector<std::string> trace_;
};

}  // namespace servicestest
