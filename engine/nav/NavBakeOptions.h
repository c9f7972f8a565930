#pragma once

#include <functional>
#include <string_view>

namespace eng {

// How a bake runs, as opposed to what it bakes (NavBakeSettings). The result never depends on these.
struct NavBakeOptions {
  // Threads that bake the tiles. 1 bakes on the calling thread; 0 (or less) starts one per hardware
  // thread, at most NavMeshBuilder::kMaxDefaultWorkers. Never more than there are tiles.
  int workers = 0;
  // Called on the baking thread before each step of a tile (tile x, tile z, step name, e.g.
  // "rcBuildRegions"), from several threads at once. What it throws fails that tile. For tests.
  std::function<void(int tileX, int tileZ, std::string_view step)> beforeStep;
};

}  // namespace eng
