#pragma once

#include <memory>
#include <span>
#include <string>

namespace eng {

// Internal: one baked tile. `data` is Detour tile data (dtNavMesh::addTile takes it over); none when the
// tile holds nothing walkable or its bake failed, and then `error` says which step failed and why.
struct NavTile {
  struct Free {
    void operator()(unsigned char* data) const;
  };

  int x = 0, z = 0;
  std::unique_ptr<unsigned char, Free> data;
  int size = 0;
  std::string error;

  std::span<const unsigned char> bytes() const { return {data.get(), static_cast<size_t>(size)}; }
};

}  // namespace eng
