/*
 * Turns a level's raw triangles into the data its tiles share. The constructor does the whole
 * computation, and afterwards tiles pull their triangles out through TrianglesIn. Unusable
 * settings or bounds do not throw: they leave a message in problem_ and a grid of 0 x 0 tiles, so
 * problem() has to be checked before the grid is used.
 */
#include "engine/nav/NavBakeLevel.h"

#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavGeometry.h"

namespace eng {

// Holds the geometry by reference, so it must outlive the level; the settings are copied.
// ComputeGrid comes last because it reads the bounds ComputeBounds sets.
NavBakeLevel::NavBakeLevel(const NavGeometry& g, const NavBakeSettings& s, int cells)
    : geometry(g), settings(s), tileCells(cells) {
  ComputeAreas();
  ComputeBounds();
  ComputeGrid();
}

// Walkable triangles flat enough either way up; obstacles rasterise as solid, never walkable.
void NavBakeLevel::ComputeAreas() {
  const float minUp = std::cos(settings.maxSlope / 180.f * 3.14159265f);
  areas_.assign(geometry.walkable.size(), RC_NULL_AREA);
  for (size_t t = 0; t < geometry.walkable.size(); ++t) {
    if (!geometry.walkable[t]) continue;
    const float* a = &geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3]) * 3];
    const float* b = &geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3 + 1]) * 3];
    const float* c = &geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3 + 2]) * 3];
    float e0[3], e1[3], n[3];
    rcVsub(e0, b, a);
    rcVsub(e1, c, a);
    rcVcross(n, e0, e1);
    const float len = std::sqrt(rcVdot(n, n));
    // A triangle without area has no normal and stays unwalkable. The absolute value makes winding
    // irrelevant: at maxSlope 45 the limit is about 0.707, and a normal of (0, -2, 0) gives 2 / 2
    // = 1 and passes.
    if (len > 0.f && std::fabs(n[1]) / len >= minUp) areas_[t] = RC_WALKABLE_AREA;
  }
}

void NavBakeLevel::ComputeBounds() {
  const size_t n = geometry.walkable.size();
  triMin_.resize(n * 2);
  triMax_.resize(n * 2);
  for (size_t t = 0; t < n; ++t) {
    for (size_t axis = 0; axis < 2; ++axis) {
      float lo = INFINITY, hi = -INFINITY;
      for (size_t v = 0; v < 3; ++v) {
        // axis * 2 maps 0 to x and 1 to z, skipping y.
        const float c = geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3 + v]) * 3 + axis * 2];
        lo = std::min(lo, c);
        hi = std::max(hi, c);
      }
      triMin_[t * 2 + axis] = lo;
      triMax_[t * 2 + axis] = hi;
    }
  }
  // rcCalcBounds reads the first vertex unconditionally, so an empty level keeps its zero bounds.
  if (!geometry.vertices.empty())
    rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), bmin, bmax);
}

// Tiles counted in floating point first: a huge level or a tiny cell must not overflow the grid's ints.
void NavBakeLevel::ComputeGrid() {
  // Written as a negated comparison so that NaN is rejected too.
  if (!(settings.cellSize > 0.f) || !(settings.cellHeight > 0.f)) {
    problem_ = fmt::format("cellSize {} and cellHeight {} must be above 0", settings.cellSize, settings.cellHeight);
    return;
  }
  for (float v : {bmin[0], bmin[1], bmin[2], bmax[0], bmax[1], bmax[2]}) {
    if (std::isfinite(v)) continue;
    problem_ = "the level's geometry has coordinates that are not finite";
    return;
  }
  constexpr int kMaxTiles = 1 << kMaxTileBits;
  const double tileWorld = static_cast<double>(settings.cellSize) * tileCells;
  const double alongX = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / tileWorld);
  const double alongZ = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / tileWorld);
  // The estimate may exceed the exact count, hence the factor of 2. With 0.2 cells and 256-cell
  // tiles, 51.25 units estimate to 2 tiles, yet rcCalcGridSize rounds them to 256 cells, which is
  // 1 tile.
  if (alongX * alongZ <= 2.0 * kMaxTiles) {
    int gridW = 0, gridH = 0;
    rcCalcGridSize(bmin, bmax, settings.cellSize, &gridW, &gridH);
    // Division rounding up: 257 cells make (257 + 255) / 256 = 2 tiles. The minimum of 1 covers a
    // level with no extent along an axis.
    tilesX = std::max(1, (gridW + tileCells - 1) / tileCells);
    tilesZ = std::max(1, (gridH + tileCells - 1) / tileCells);
    if (tileCount() <= kMaxTiles) return;
  }
  problem_ = fmt::format("the level needs {} x {} tiles at cellSize {}, more than {}; use a larger cellSize", alongX,
                         alongZ, settings.cellSize, kMaxTiles);
  tilesX = tilesZ = 0;
}

void NavBakeLevel::TrianglesIn(const float* lo, const float* hi, std::vector<int>& tris,
                               std::vector<unsigned char>& areas) const {
  for (size_t t = 0; t < areas_.size(); ++t) {
    // Compares bounds in x and z alone, touching edges included, so a triangle can be listed for
    // several tiles. The indices still refer to the whole level's vertices.
    if (triMax_[t * 2] < lo[0] || triMin_[t * 2] > hi[0] || triMax_[t * 2 + 1] < lo[2] || triMin_[t * 2 + 1] > hi[2])
      continue;
    const auto first = geometry.triangles.begin() + static_cast<std::ptrdiff_t>(t * 3);
    tris.insert(tris.end(), first, first + 3);
    areas.push_back(areas_[t]);
  }
}

}  // namespace eng
