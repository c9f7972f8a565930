#pragma once

#include <DetourNavMesh.h>

#include <memory>

#include "engine/nav/NavBakeSettings.h"

namespace eng {

class NavGeometry;

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Internal: the Recast bake. The level is cut into square tiles of kTileCells cells, baked on worker threads
// (each tile on its own; the result does not depend on which thread took it) and joined into one Detour
// mesh in tile order. Returns nullptr (and logs why) when nothing walkable came out.
class NavMeshBuilder {
 public:
  static constexpr int kTileCells = 256;
  static NavMeshPtr Build(const NavGeometry& geometry, const NavBakeSettings& settings);
};

}  // namespace eng
