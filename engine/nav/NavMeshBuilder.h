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

// Internal: one Recast bake of a single-tile navigation mesh. Returns nullptr (and logs why) when nothing
// walkable came out.
class NavMeshBuilder {
 public:
  static NavMeshPtr Build(const NavGeometry& geometry, const NavBakeSettings& settings);
};

}  // namespace eng
