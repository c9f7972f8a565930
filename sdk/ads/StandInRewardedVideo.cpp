/*
 * Leaves loading to the slot and answers each successful show with the configured end.
 */
#include "sdk/ads/StandInRewardedVideo.h"

#include <spdlog/spdlog.h>

namespace sdk::ads {

StandInRewardedVideo::StandInRewardedVideo(DeviceThread& device, std::uint32_t seed)
    : device_(device), slot_(std::make_shared<StandInAdSlot>(device, seed)) {}

void StandInRewardedVideo::Load(LoadHandler done) { slot_->Load(std::move(done)); }

bool StandInRewardedVideo::Show(EndHandler ended) {
  if (!slot_->Take()) return false;
  ++shows_;
  spdlog::info("sdk: rewarded video shown");
  // The end is copied at show time, so a later setVideoEnd does not change this answer.
  device_.Answer([ended = std::move(ended), end = end_] {
    if (ended) ended(end);
  });
  return true;
}

}  // namespace sdk::ads
