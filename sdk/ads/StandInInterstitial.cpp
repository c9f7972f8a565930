/*
 * Leaves loading to the slot and reports an ad closed through the device as soon as it is shown.
 */
#include "sdk/ads/StandInInterstitial.h"

#include <spdlog/spdlog.h>

namespace sdk::ads {

StandInInterstitial::StandInInterstitial(DeviceThread& device, std::uint32_t seed)
    : device_(device), slot_(std::make_shared<StandInAdSlot>(device, seed)) {}

void StandInInterstitial::Load(LoadHandler done) { slot_->Load(std::move(done)); }

bool StandInInterstitial::Show(ClosedHandler closed) {
  // Take clears readiness, so another Show needs another filled request.
  if (!slot_->Take()) return false;
  ++shows_;
  spdlog::info("sdk: interstitial shown");
  device_.Answer([closed = std::move(closed)] {
    if (closed) closed();
  });
  return true;
}

}  // namespace sdk::ads
