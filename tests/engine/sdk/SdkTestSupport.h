#pragma once

// An engine with only the device services installed, stepped by hand: `Pump` is what a frame does.

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/store/PrefStore.h"
#include "sdk/Services.h"
#include "support/TestWorld.h"

namespace sdktest {

class SdkWorld {
 public:
  SdkWorld() : SdkWorld(std::filesystem::path()) {}
  // On a data folder of the caller's, so a second world there is the same device restarted.
  explicit SdkWorld(const std::filesystem::path& dataDir) {
    eng::EngineOptions o;
    o.assetsDir = dir_.path();
    o.dataDir = dataDir.empty() ? dir_.path() / "data" : dataDir;
    engine_ = std::make_unique<eng::Engine>(o, eng::RegisterUiTypes, eng::PrefStore::InMemory());  // the ad overlay
    sdk::InstallServices(*engine_);
  }
  eng::Engine& engine() { return *engine_; }
  // Writes the ad networks' settings file and has the networks read it.
  void UseAdSettings(const nlohmann::json& settings) {
    services().ads().LoadSettings(dir_.WriteJson("ads.json", settings));
  }
  sdk::Services& services() { return *sdk::Services::Of(*engine_); }
  // The device finished, the main thread has not looked yet.
  void Settle() { services().device().Settle(); }
  void Pump() { services().Pump(); }

 private:
  skytest::TempDir dir_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace sdktest
