#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/nav/NavGeometry.h"

namespace eng {

namespace {

constexpr unsigned short kWalkFlag = 1;
// A bake happens at scene load, when nothing else runs: use the machine, up to this many threads.
constexpr unsigned int kMaxWorkers = 16;

template <class T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// What every tile shares: the level's triangles with their areas and bounds, and the settings.
struct Level {
  const NavGeometry& g;
  const NavBakeSettings& s;
  std::vector<unsigned char> areas;
  std::vector<float> triMin, triMax;  // x, z bounds per triangle
  float bmin[3], bmax[3];
  int tilesX = 0, tilesZ = 0;
};

// One baked tile, ready for dtNavMesh::addTile (which then owns the data).
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
};

// Walkable triangles flat enough either way up; obstacles rasterise as solid, never walkable.
std::vector<unsigned char> AreasFor(const NavGeometry& g, float maxSlope) {
  const float minUp = std::cos(maxSlope / 180.f * 3.14159265f);
  std::vector<unsigned char> areas(g.walkable.size(), RC_NULL_AREA);
  for (size_t t = 0; t < g.walkable.size(); ++t) {
    if (!g.walkable[t]) continue;
    const float* a = &g.vertices[static_cast<size_t>(g.triangles[t * 3]) * 3];
    const float* b = &g.vertices[static_cast<size_t>(g.triangles[t * 3 + 1]) * 3];
    const float* c = &g.vertices[static_cast<size_t>(g.triangles[t * 3 + 2]) * 3];
    float e0[3], e1[3], n[3];
    rcVsub(e0, b, a);
    rcVsub(e1, c, a);
    rcVcross(n, e0, e1);
    const float len = std::sqrt(rcVdot(n, n));
    if (len > 0.f && std::fabs(n[1]) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

void TriangleBounds(Level& level) {
  const NavGeometry& g = level.g;
  const size_t n = g.walkable.size();
  level.triMin.resize(n * 2);
  level.triMax.resize(n * 2);
  for (size_t t = 0; t < n; ++t) {
    for (int axis = 0; axis < 2; ++axis) {
      const int k = axis == 0 ? 0 : 2;
      float lo = INFINITY, hi = -INFINITY;
      for (int v = 0; v < 3; ++v) {
        const float c = g.vertices[static_cast<size_t>(g.triangles[t * 3 + static_cast<size_t>(v)]) * 3 + k];
        lo = std::min(lo, c);
        hi = std::max(hi, c);
      }
      level.triMin[t * 2 + static_cast<size_t>(axis)] = lo;
      level.triMax[t * 2 + static_cast<size_t>(axis)] = hi;
    }
  }
}

// The tile's grid with a border of cells around it, so regions and erosion see across the tile's edge.
rcConfig TileConfig(const Level& level, int tx, int tz) {
  const NavBakeSettings& s = level.s;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.tileSize = NavMeshBuilder::kTileCells;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  rcVcopy(cfg.bmin, level.bmin);
  rcVcopy(cfg.bmax, level.bmax);
  cfg.bmin[0] = level.bmin[0] + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[2] = level.bmin[2] + static_cast<float>(tz) * tileWorld - border;
  cfg.bmax[0] = level.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[2] = level.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;
  return cfg;
}

PolyMeshPtr BuildPolyMesh(rcContext& ctx, const Level& level, const rcConfig& cfg, CompactPtr& chf) {
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  for (size_t t = 0; t < level.areas.size(); ++t) {
    if (level.triMax[t * 2] < cfg.bmin[0] || level.triMin[t * 2] > cfg.bmax[0] ||
        level.triMax[t * 2 + 1] < cfg.bmin[2] || level.triMin[t * 2 + 1] > cfg.bmax[2])
      continue;
    tris.insert(tris.end(), level.g.triangles.begin() + static_cast<std::ptrdiff_t>(t * 3),
                level.g.triangles.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
    areas.push_back(level.areas[t]);
  }
  if (tris.empty()) return {};
  HeightfieldPtr hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  if (!rcRasterizeTriangles(&ctx, level.g.vertices.data(), static_cast<int>(level.g.vertices.size() / 3), tris.data(),
                            areas.data(), static_cast<int>(areas.size()), *hf, cfg.walkableClimb))
    return {};
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  chf.reset(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return {};
  hf.reset();  // the largest structure; free it before the rest of the tile's work
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  if (!rcBuildDistanceField(&ctx, *chf)) return {};
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
  ContoursPtr cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
  return pmesh;
}

TileData BuildTile(const Level& level, int tx, int tz) {
  rcContext ctx(false);
  const rcConfig cfg = TileConfig(level, tx, tz);
  CompactPtr chf;
  PolyMeshPtr pmesh = BuildPolyMesh(ctx, level, cfg, chf);
  if (!pmesh || pmesh->npolys == 0) return {};
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return {};
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  p.walkableHeight = level.s.agentHeight;
  p.walkableRadius = level.s.agentRadius;
  p.walkableClimb = level.s.stepHeight;
  p.tileX = tx;
  p.tileY = tz;
  p.tileLayer = 0;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  TileData out;
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
    spdlog::warn("navigation: tile {},{} is too large for a Detour tile", tx, tz);
    return {};
  }
  return out;
}

// Every tile, spread over a few worker threads; results land in tile order whatever thread made them.
std::vector<TileData> BuildTiles(const Level& level) {
  const int count = level.tilesX * level.tilesZ;
  std::vector<TileData> tiles(static_cast<size_t>(count));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < count; i = next++)
      tiles[static_cast<size_t>(i)] = BuildTile(level, i % level.tilesX, i / level.tilesX);
  };
  const unsigned int workers =
      std::min({kMaxWorkers, std::max(1u, std::thread::hardware_concurrency()), static_cast<unsigned int>(count)});
  std::vector<std::thread> threads;
  for (unsigned int w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  return tiles;
}

int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

NavMeshPtr NavMeshBuilder::Build(const NavGeometry& geometry, const NavBakeSettings& settings) {
  if (!geometry.hasWalkable()) return {};
  Level level{geometry, settings, AreasFor(geometry, settings.maxSlope), {}, {}, {}, {}};
  TriangleBounds(level);
  rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), level.bmin, level.bmax);
  int gridW = 0, gridH = 0;
  rcCalcGridSize(level.bmin, level.bmax, settings.cellSize, &gridW, &gridH);
  level.tilesX = (gridW + kTileCells - 1) / kTileCells;
  level.tilesZ = (gridH + kTileCells - 1) / kTileCells;
  // A 32-bit polygon reference holds the tile, the polygon and a salt of at least 10 bits.
  const int tileBits = BitsFor(level.tilesX * level.tilesZ);
  if (tileBits > 14) {
    spdlog::warn("navigation: the level needs {} tiles; use a larger cellSize", level.tilesX * level.tilesZ);
    return {};
  }

  std::vector<TileData> tiles = BuildTiles(level);
  dtNavMeshParams params{};
  rcVcopy(params.orig, level.bmin);
  params.tileWidth = static_cast<float>(kTileCells) * settings.cellSize;
  params.tileHeight = params.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  NavMeshPtr mesh(dtAllocNavMesh());
  bool ok = mesh && dtStatusSucceed(mesh->init(&params));
  int added = 0;
  for (TileData& t : tiles) {
    if (!t.data) continue;
    if (ok && dtStatusSucceed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      ++added;
    } else {
      dtFree(t.data);
      ok = false;
    }
  }
  if (!ok) return {};
  if (added == 0) {
    spdlog::warn("navigation: the bake found no walkable area");
    return {};
  }
  return mesh;
}

}  // namespace eng
