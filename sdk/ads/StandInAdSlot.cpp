/*
 * Draws a request's fate on the device thread but changes ready_ only in the returned answer,
 * which keeps that flag on the main thread.
 */
#include "sdk/ads/StandInAdSlot.h"

namespace sdk::ads {

void StandInAdSlot::Load(LoadHandler done) {
  if (ready_) {
    device_.Answer([done] {
      if (done) done({true, {}});
    });
    return;
  }
  ++requests_;
  // Copied here so the device thread does not read fill_ while setFill changes it.
  const double fill = fill_;
  device_.Run([self = shared_from_this(), fill, done]() -> MainQueue::Answer {
    const bool filled = std::uniform_real_distribution<double>(0.0, 1.0)(self->random_) < fill;
    return [self, filled, done] {
      // A request that fails while another one filled keeps the loaded ad.
      self->ready_ = self->ready_ || filled;
      if (done) done(filled ? LoadResult{true, {}} : LoadResult{false, "no fill"});
    };
  });
}

bool StandInAdSlot::Take() {
  if (!ready_) return false;
  ready_ = false;
  return true;
}

}  // namespace sdk::ads
