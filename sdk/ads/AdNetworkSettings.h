#pragma once

#include <string>

namespace sdk::ads {

// How one simulated network behaves: its fill rate, how long an answer takes and how it fails.
// Shares are probabilities drawn per request from the network's seeded generator; times are
// seconds of unscaled time, so a paused game still sees its ads answer and count down.
struct AdNetworkSettings {
  std::string name;               // shown on the overlay
  double fill = 1.0;              // share of answered requests that load an ad
  double latency = 0.0;           // request to answer
  double hang = 0.0;              // share of requests that are never answered
  double expire = 0.0;            // share of loaded ads that report not ready when shown
  std::string error = "no fill";  // the reason a failed request reports
  double closeAfter = 5.0;        // the close button appears after this long
  double videoLength = 15.0;      // a rewarded video pays once it has played this long
};

}  // namespace sdk::ads
