#pragma once

#include <functional>

#include "sdk/ads/LoadResult.h"

namespace sdk::ads {

// A full-screen ad of one network: loaded ahead of time, shown at a break, closed by the player.
// Handlers run on the main thread, never inside the call that asked.
class Interstitial {
 public:
  using LoadHandler = std::function<void(const LoadResult&)>;
  using ClosedHandler = std::function<void()>;

  virtual ~Interstitial() = default;

  // Starts loading; an ad that is already loaded answers "loaded" without a new request.
  virtual void Load(LoadHandler done) = 0;
  virtual bool IsReady() const = 0;
  // Shows the loaded ad and uses it up; false, and no answer, when none is loaded.
  virtual bool Show(ClosedHandler closed) = 0;
};

}  // namespace sdk::ads
