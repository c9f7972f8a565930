#pragma once

#include <cstddef>

namespace eng {

// Limits of one request. Every request has both time-outs and a body cap, so a server that stalls
// or sends without end cannot hold the game or its memory.
struct HttpOptions {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  std::size_t maxBodyBytes = 1 << 20;
};

}  // namespace eng
