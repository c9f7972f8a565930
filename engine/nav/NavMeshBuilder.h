#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavBake.h"
#include "engine/nav/NavBakeOptions.h"
#include "engine/nav/NavBakeSettings.h"

class dtNavMesh;

namespace eng {

class NavGeometry;

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Internal: the Recast bake. The level is cut into square tiles of kTileCells cells, each baked on its own on
// worker threads (NavTileBaker), then joined into one Detour mesh in tile order, so the mesh does not depend
// on which thread baked what. A tile that fails is left out and reported; the others still make the mesh.
class NavMeshBuilder {
 public:
  static constexpr int kTileCells = 256;
  // A bake happens at scene load, when nothing else runs: by default use the machine, up to this many threads.
  static constexpr int kMaxDefaultWorkers = 16;

  // Bakes every tile of the level, in tile order. Empty (no tiles) when the level has nothing walkable.
  static NavBake BakeTiles(const NavGeometry& geometry, const NavBakeSettings& settings,
                           const NavBakeOptions& options = {});
  // Joins the tiles that baked into one mesh (taking their data); nullptr when none did. A tile Detour
  // refuses is added to the bake's errors.
  static NavMeshPtr Join(NavBake& bake);
  // Both, with every error logged and handed back in `errors`.
  static NavMeshPtr Build(const NavGeometry& geometry, const NavBakeSettings& settings, const NavBakeOptions& options,
                          std::vector<std::string>& errors);
  // The threads a bake of `tiles` tiles starts with these options (1: the calling thread does it all).
  static int WorkerCount(const NavBakeOptions& options, int tiles);
};

}  // namespace eng
