#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavBakeSettings.h"

namespace eng {

class NavGeometry;

// Internal: what every tile of a bake reads and none writes: the level's triangles with their Recast areas
// and x/z bounds, the level's bounds and its tile grid.
class NavBakeLevel {
 public:
  static constexpr int kMaxTileBits = 14;  // a 32-bit polygon reference also needs 10 bits of salt and 8 of polygon

  NavBakeLevel(const NavGeometry& geometry, const NavBakeSettings& settings, int tileCells);

  // Why this level cannot be baked with these settings; empty when it can.
  const std::string& problem() const { return problem_; }
  int tileCount() const { return tilesX * tilesZ; }
  // The triangles whose x/z bounds touch the box, as index triples, and their areas.
  void TrianglesIn(const float* bmin, const float* bmax, std::vector<int>& tris,
                   std::vector<unsigned char>& areas) const;

  const NavGeometry& geometry;
  const NavBakeSettings settings;
  const int tileCells;
  float bmin[3] = {0.f, 0.f, 0.f}, bmax[3] = {0.f, 0.f, 0.f};
  int tilesX = 0, tilesZ = 0;

 private:
  void ComputeAreas();
  void ComputeBounds();
  void ComputeGrid();

  std::vector<unsigned char> areas_;
  std::vector<float> triMin_, triMax_;  // x, z per triangle
  std::string problem_;
};

}  // namespace eng
