#pragma once

#include <cstdint>
#include <memory>

#include "sdk/DeviceThread.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/ads/StandInAdSlot.h"

namespace sdk::ads {

// The desktop's rewarded-video network: fills requests as configured and ends every shown video
// the way it is told to (watched to the end unless set otherwise).
class StandInRewardedVideo : public RewardedVideo {
 public:
  StandInRewardedVideo(DeviceThread& device, std::uint32_t seed);

  void Load(LoadHandler done) override;
  bool IsReady() const override { return slot_->ready(); }
  bool Show(EndHandler ended) override;

  void setVideoEnd(VideoEnd end) { end_ = end; }
  StandInAdSlot& slot() { return *slot_; }
  int shows() const { return shows_; }

 private:
  DeviceThread& device_;
  std::shared_ptr<StandInAdSlot> slot_;
  VideoEnd end_ = VideoEnd::Completed;
  int shows_ = 0;
};

}  // namespace sdk::ads
