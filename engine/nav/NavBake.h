#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavTile.h"

namespace eng {

// Internal: what the tile bake made, before the tiles are joined into one mesh.
struct NavBake {
  float origin[3] = {0.f, 0.f, 0.f};  // the level's lowest corner; tile 0,0 starts there
  float tileWidth = 0.f;              // metres along x and z
  int tilesX = 0, tilesZ = 0;
  std::vector<NavTile> tiles;         // tilesX * tilesZ, x fastest
  std::vector<std::string> errors;    // one line per failure: the level's, or a tile's (which, where, why)
};

}  // namespace eng
