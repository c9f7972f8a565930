#pragma once

#include <cstddef>

#include "engine/net/HttpOptions.h"

// Limits of the publisher requests made while "Starting..." is up (connectivity, network time,
// documents; the install count runs beside the game and keeps the default limits). The player waits at most one request's total time for the
// connectivity check, then one more for the two documents, which are asked for together: about
// six seconds on a server that hangs after answering the check, three on one that never answers.
// Connecting takes a round trip or three even on a slow phone network; a document is a few
// kilobytes, so a body past the cap is not a document.
class StartUpLimits {
 public:
  static constexpr long kConnectTimeoutMs = 2000;
  static constexpr long kTotalTimeoutMs = 3000;
  static constexpr std::size_t kMaxBodyBytes = 256 << 10;

  static eng::HttpOptions Request() { return {kConnectTimeoutMs, kTotalTimeoutMs, kMaxBodyBytes}; }
};
