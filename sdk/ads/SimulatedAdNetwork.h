#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "sdk/DeviceThread.h"
#include "sdk/ads/AdKind.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/AdShowHandlers.h"
#include "sdk/ads/LoadResult.h"

namespace sdk::ads {

// One simulated ad network with an interstitial and a rewarded-video placement. A request is
// decided when it is made, from the network's seeded generator (hang, fill, expire), and answered
// `latency` seconds of unscaled time later on the device's worker thread: the handler runs there,
// so the game must hand it to its main thread. A network without settings ("off") never answers.
// Readiness may be read from any thread; the overlay is driven from the main thread by Tick.
class SimulatedAdNetwork {
 public:
  using LoadHandler = std::function<void(const LoadResult&)>;

  SimulatedAdNetwork(DeviceThread& device, AdOverlay& overlay, std::optional<AdNetworkSettings> settings,
                     std::uint32_t seed);

  bool off() const { return !settings_.has_value(); }
  const std::optional<AdNetworkSettings>& settings() const { return settings_; }
  void setSettings(std::optional<AdNetworkSettings> settings) { settings_ = std::move(settings); }

  // Starts loading; a placement already loaded answers "loaded" at once (still on the worker).
  void Load(AdKind kind, LoadHandler done, double now);
  bool IsReady(AdKind kind) const;
  // Opens the overlay with the loaded ad and uses it up; false when none is ready or another ad
  // is on screen. The handlers run on the worker thread.
  bool Show(AdKind kind, AdShowHandlers handlers, double now);
  // Answers the requests that are due and drives the overlay; the main thread, once per frame.
  void Tick(double now);

  int requests(AdKind kind) const { return requests_[Index(kind)]; }
  int shows(AdKind kind) const { return shows_[Index(kind)]; }

 private:
  struct Pending {
    AdKind kind;
    double due;
    bool filled;
    bool expired;
    LoadHandler done;
  };
  static std::size_t Index(AdKind kind) { return static_cast<std::size_t>(kind); }
  bool Draw(double share);
  void Answer(std::function<void()> work);

  DeviceThread& device_;
  AdOverlay& overlay_;
  std::optional<AdNetworkSettings> settings_;
  std::mt19937 random_;
  std::vector<Pending> pending_;
  mutable std::mutex readyLock_;
  std::array<bool, 2> ready_{};
  std::array<int, 2> requests_{};
  std::array<int, 2> shows_{};
};

}  // namespace sdk::ads
