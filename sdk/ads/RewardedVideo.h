#pragma once

#include <functional>

#include "sdk/ads/LoadResult.h"
#include "sdk/ads/VideoEnd.h"

namespace sdk::ads {

// A video the player chooses to watch for a reward. One show gives exactly one answer: completed
// (pay) or closed early (no reward). Handlers run on the main thread, never inside the call.
class RewardedVideo {
 public:
  using LoadHandler = std::function<void(const LoadResult&)>;
  using EndHandler = std::function<void(VideoEnd)>;

  virtual ~RewardedVideo() = default;

  // Starts loading; a video that is already loaded answers "loaded" without a new request.
  virtual void Load(LoadHandler done) = 0;
  virtual bool IsReady() const = 0;
  // Plays the loaded video and uses it up; false, and no answer, when none is loaded.
  virtual bool Show(EndHandler ended) = 0;
};

}  // namespace sdk::ads
