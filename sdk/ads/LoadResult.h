#pragma once

#include <string>

namespace sdk::ads {

// How an ad request ended: loaded, or failed with the network's reason.
struct LoadResult {
  bool loaded = false;
  std::string error;
};

}  // namespace sdk::ads
