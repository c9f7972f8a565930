#pragma once

#include <functional>

namespace sdk::ads {

// What a shown ad reports, each on the network's worker thread: `rewarded` once a rewarded video
// has played to its end (never for an interstitial), then `closed` when the player closes it.
struct AdShowHandlers {
  std::function<void()> rewarded;
  std::function<void()> closed;
};

}  // namespace sdk::ads
