#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "sdk/DeviceThread.h"
#include "sdk/ads/LoadResult.h"

namespace sdk::ads {

// The loaded-or-not ad of a stand-in network. A request is filled with the probability `fill`
// (drawn on the device thread from a seeded generator, so a run repeats); the slot becomes ready
// when the answer reaches the main thread, which is also the only place that reads it.
// Owned through a shared pointer: answers still on their way keep it alive.
class StandInAdSlot : public std::enable_shared_from_this<StandInAdSlot> {
 public:
  using LoadHandler = std::function<void(const LoadResult&)>;

  StandInAdSlot(DeviceThread& device, std::uint32_t seed) : device_(device), random_(seed) {}

  // 0: never fills; 1 (the default): always fills.
  void setFill(double fill) { fill_ = fill; }
  double fill() const { return fill_; }

  void Load(LoadHandler done);
  bool ready() const { return ready_; }
  // Uses the loaded ad up; false when there is none.
  bool Take();
  int requests() const { return requests_; }

 private:
  DeviceThread& device_;
  std::mt19937 random_;  // device thread only
  double fill_ = 1.0;
  bool ready_ = false;
  int requests_ = 0;
};

}  // namespace sdk::ads
