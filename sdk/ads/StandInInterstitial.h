#pragma once

#include <cstdint>
#include <memory>

#include "sdk/DeviceThread.h"
#include "sdk/ads/Interstitial.h"
#include "sdk/ads/StandInAdSlot.h"

namespace sdk::ads {

// The desktop's interstitial network: fills requests as configured, "shows" at once (logged) and
// reports the ad closed.
class StandInInterstitial : public Interstitial {
 public:
  StandInInterstitial(DeviceThread& device, std::uint32_t seed);

  void Load(LoadHandler done) override;
  bool IsReady() const override { return slot_->ready(); }
  bool Show(ClosedHandler closed) override;

  StandInAdSlot& slot() { return *slot_; }
  int shows() const { return shows_; }

 private:
  DeviceThread& device_;
  std::shared_ptr<StandInAdSlot> slot_;
  int shows_ = 0;
};

}  // namespace sdk::ads
