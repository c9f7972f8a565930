#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "sdk/DeviceThread.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/SimulatedAdNetwork.h"

namespace eng {
class Engine;
}

namespace sdk::ads {

// The six simulated ad networks of one engine, set up from the settings file (assets/ads.json) and
// seeded from the engine's seed, so a run repeats exactly. They share one overlay: one ad on
// screen at a time. A missing file leaves every network off (one line); an unusable one too, with
// one error line saying what is wrong, and the game runs on without ads.
class AdNetworks {
 public:
  AdNetworks(eng::Engine& engine, DeviceThread& device);

  // By the keys of AdSettingsFile::Keys(); null for another key.
  SimulatedAdNetwork* network(const std::string& key);
  AdOverlay& overlay() { return overlay_; }
  // Reads the settings again (a test that wrote a file); every network starts afresh.
  void LoadSettings(const std::filesystem::path& file);
  void Tick(double now);

 private:
  eng::Engine& engine_;
  DeviceThread& device_;
  AdOverlay overlay_;
  std::array<std::unique_ptr<SimulatedAdNetwork>, 6> networks_;
};

}  // namespace sdk::ads
