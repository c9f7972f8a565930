/*
 * Owns the simulated networks and the overlay they share. Loading settings builds a network for
 * each key, and Tick advances the networks before the overlay, all on the same clock.
 */
#include "sdk/ads/AdNetworks.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "sdk/ads/AdSettingsFile.h"

namespace sdk::ads {

namespace {
constexpr std::uint32_t kSeedStride = 7919;  // each network its own sequence of draws
}

AdNetworks::AdNetworks(eng::Engine& engine, DeviceThread& device)
    : engine_(engine), device_(device), overlay_(engine) {
  LoadSettings(engine.options().assetsDir / "ads.json");
}

void AdNetworks::LoadSettings(const std::filesystem::path& file) {
  device_.Settle();  // nothing still on the worker may speak for a network about to go
  AdSettingsFile::Result settings;
  if (!std::filesystem::exists(file))
    spdlog::debug("ads: no settings file {}; no ads this run", file.string());
  else if (settings = AdSettingsFile::Load(file); !settings.networks)
    spdlog::error("ads: {} {}; no ads this run", file.string(), settings.error);
  const auto& keys = AdSettingsFile::Keys();
  // A key's position is also its slot in networks_, so Keys() may hold at most six entries. A key
  // missing from the file still gets a network, with empty settings.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::optional<AdNetworkSettings> mine;
    if (settings.networks && settings.networks->contains(keys[i])) mine = settings.networks->at(keys[i]);
    // With engine seed 1 the six seeds are 7920 to 7925; with seed 2 they start at 15839, so the
    // two runs share none.
    const std::uint32_t seed = engine_.options().seed * kSeedStride + static_cast<std::uint32_t>(i + 1);
    // This destroys the slot's previous network; pointers from network() must be fetched again
    // after a reload.
    networks_[i] = std::make_unique<SimulatedAdNetwork>(device_, overlay_, std::move(mine), seed);
  }
}

SimulatedAdNetwork* AdNetworks::network(const std::string& key) {
  const auto& keys = AdSettingsFile::Keys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (key == keys[i]) return networks_[i].get();
  return nullptr;
}

void AdNetworks::Tick(double now) {
  for (auto& n : networks_) n->Tick(now);
  overlay_.Tick(now);
}

}  // namespace sdk::ads
