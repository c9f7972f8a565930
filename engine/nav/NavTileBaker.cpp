/*
 * Bakes one tile from triangles to Detour data. Bake() runs the Recast stages in a fixed order,
 * each through Run(), which records the step's name and the reason for a failure. The intermediate
 * structures are members that pass from stage to stage, so a stage relies on those before it
 * having succeeded. Errors and exceptions end up as text in the NavTile and do not leave Bake().
 */
#include "engine/nav/NavTileBaker.h"

#include <DetourNavMeshBuilder.h>
#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <vector>

#include "engine/nav/NavBakeLevel.h"
#include "engine/nav/NavBakeOptions.h"
#include "engine/nav/NavGeometry.h"

namespace eng {

namespace {

constexpr unsigned short kWalkFlag = 1;

}  // namespace

// Config() reads level_, tx_ and tz_, so the class must declare them before cfg_: members are
// initialised in declaration order, whatever this list says.
NavTileBaker::NavTileBaker(const NavBakeLevel& level, const NavBakeOptions& options, int tileX, int tileZ)
    : level_(level), options_(options), tx_(tileX), tz_(tileZ), cfg_(Config()) {}

rcConfig NavTileBaker::Config() const {
  const NavBakeSettings& s = level_.settings;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and the climb rounds down, so the voxel agent is no more capable
  // than the real one. The defaults give a height of 20 cells, a climb of 4 and a radius of
  // ceil(2.5) = 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // 12 world units in cells, which is 60 at cellSize 0.2.
  cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells, so their world size shrinks with cellSize: 64 cells of 0.2
  // cover 2.56 square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Detour's own limit per polygon, DT_VERTS_PER_POLYGON, is also 6.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.tileSize = level_.tileCells;
  // The border lets erosion and regions at the tile's edge see the neighbouring geometry. A radius
  // of 3 cells gives a border of 6 and a width of 256 + 12 = 268.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The y range stays that of the level, so heights are quantised from the same base in every
  // tile; x and z are replaced below.
  rcVcopy(cfg.bmin, level_.bmin);
  rcVcopy(cfg.bmax, level_.bmax);
  // With the level starting at x 10, tiles of 51.2 and a border of 1.2, tile 1 spans 10 + 51.2 -
  // 1.2 = 60 to 10 + 102.4 + 1.2 = 113.6.
  cfg.bmin[0] = level_.bmin[0] + static_cast<float>(tx_) * tileWorld - border;
  cfg.bmin[2] = level_.bmin[2] + static_cast<float>(tz_) * tileWorld - border;
  cfg.bmax[0] = level_.bmin[0] + static_cast<float>(tx_ + 1) * tileWorld + border;
  cfg.bmax[2] = level_.bmin[2] + static_cast<float>(tz_ + 1) * tileWorld + border;
  return cfg;
}

// Catches everything because it runs on worker threads, where an escaping exception would end the
// program.
NavTile NavTileBaker::Bake() {
  NavTile tile;
  tile.x = tx_;
  tile.z = tz_;
  try {
    if (!BakeSteps(tile)) tile.error = Failure(why_);
  } catch (const std::exception& e) {
    tile.error = Failure(e.what());
  } catch (...) {
    tile.error = Failure("an exception that is not a std::exception");
  }
  // A tile with an error carries no data, so Join passes over it.
  if (!tile.error.empty()) {
    tile.data.reset();
    tile.size = 0;
  }
  return tile;
}

std::string NavTileBaker::Failure(const std::string& why) const {
  return fmt::format("tile {},{} failed at {}: {}", tx_, tz_, step_, why);
}

// The name is set before the hook runs, so an exception from the hook or the body is reported
// under this step. Clearing the log keeps earlier messages out of why_. An error that Recast logs
// while still returning true does not fail the step.
template <class Step>
bool NavTileBaker::Run(const char* step, Step&& body) {
  step_ = step;
  if (options_.beforeStep) options_.beforeStep(tx_, tz_, step);
  log_.Clear();
  if (body()) return true;
  why_ = log_.errors().empty() ? "it returned false" : log_.errors();
  return false;
}

// An empty tile (no triangles, or nothing walkable left after erosion) succeeds without data.
bool NavTileBaker::BakeSteps(NavTile& tile) {
  if (!Rasterise()) return false;
  // Rasterise() succeeded without building chf_, which means that no triangle touches the tile.
  if (!chf_) return true;
  if (!Regions() || !Polygons()) return false;
  // The contours are done with once the polygon mesh exists; chf_ must stay, as Detail() samples
  // heights from it.
  cset_.reset();
  if (pmesh_->npolys == 0) return true;
  return Detail() && ToDetour(tile);
}

bool NavTileBaker::Rasterise() {
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  if (!Run("collecting triangles", [&] {
        level_.TrianglesIn(cfg_.bmin, cfg_.bmax, tris, areas);
        return true;
      }))
    return false;
  if (tris.empty()) return true;
  const std::vector<float>& verts = level_.geometry.vertices;
  // The steps are chained with &&, so the first failure skips the rest.
  const bool ok = Run("rcCreateHeightfield", [&] {
    hf_.reset(rcAllocHeightfield());
    return hf_ && rcCreateHeightfield(&log_, *hf_, cfg_.width, cfg_.height, cfg_.bmin, cfg_.bmax, cfg_.cs, cfg_.ch);
  }) && Run("rcRasterizeTriangles", [&] {
    // The whole level's vertices are passed because the collected indices refer to them; the area
    // count is the number of triangles.
    return rcRasterizeTriangles(&log_, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                                static_cast<int>(areas.size()), *hf_, cfg_.walkableClimb);
  }) && Run("span filters", [&] {
    // This filter must run before the ledge filter, since it could otherwise mark spans walkable
    // again that the ledge filter had ruled out.
    rcFilterLowHangingWalkableObstacles(&log_, cfg_.walkableClimb, *hf_);
    rcFilterLedgeSpans(&log_, cfg_.walkableHeight, cfg_.walkableClimb, *hf_);
    rcFilterWalkableLowHeightSpans(&log_, cfg_.walkableHeight, *hf_);
    return true;
  }) && Run("rcBuildCompactHeightfield", [&] {
    chf_.reset(rcAllocCompactHeightfield());
    return chf_ && rcBuildCompactHeightfield(&log_, cfg_.walkableHeight, cfg_.walkableClimb, *hf_, *chf_);
  });
  // Also reached when a step above has failed.
  hf_.reset();  // the largest structure; free it before the rest of the tile's work
  return ok;
}

// Erosion comes first so that the distance field and regions cover just the floor where the
// agent's centre fits. rcBuildRegions needs the distance field.
bool NavTileBaker::Regions() {
  return Run("rcErodeWalkableArea", [&] { return rcErodeWalkableArea(&log_, cfg_.walkableRadius, *chf_); }) &&
         Run("rcBuildDistanceField", [&] { return rcBuildDistanceField(&log_, *chf_); }) &&
         Run("rcBuildRegions", [&] {
           return rcBuildRegions(&log_, *chf_, cfg_.borderSize, cfg_.minRegionArea, cfg_.mergeRegionArea);
         });
}

bool NavTileBaker::Polygons() {
  return Run("rcBuildContours", [&] {
    cset_.reset(rcAllocContourSet());
    return cset_ && rcBuildContours(&log_, *chf_, cfg_.maxSimplificationError, cfg_.maxEdgeLen, *cset_);
  }) && Run("rcBuildPolyMesh", [&] {
    pmesh_.reset(rcAllocPolyMesh());
    return pmesh_ && rcBuildPolyMesh(&log_, *cset_, cfg_.maxVertsPerPoly, *pmesh_);
  });
}

bool NavTileBaker::Detail() {
  return Run("rcBuildPolyMeshDetail", [&] {
    dmesh_.reset(rcAllocPolyMeshDetail());
    return dmesh_ &&
           rcBuildPolyMeshDetail(&log_, *pmesh_, *chf_, cfg_.detailSampleDist, cfg_.detailSampleMaxError, *dmesh_);
  });
}

bool NavTileBaker::ToDetour(NavTile& tile) {
  rcPolyMesh& pm = *pmesh_;
  // rcBuildPolyMesh leaves the flags at 0, and Detour's standard query filter passes polygons by
  // their flags, so unflagged ones would be ignored.
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  dtNavMeshCreateParams p{};
  p.verts = pm.verts;
  p.vertCount = pm.nverts;
  p.polys = pm.polys;
  p.polyAreas = pm.areas;
  p.polyFlags = pm.flags;
  p.polyCount = pm.npolys;
  p.nvp = pm.nvp;
  p.detailMeshes = dmesh_->meshes;
  p.detailVerts = dmesh_->verts;
  p.detailVertsCount = dmesh_->nverts;
  p.detailTris = dmesh_->tris;
  p.detailTriCount = dmesh_->ntris;
  // These are world units taken from the settings, unlike the cell counts in cfg_.
  p.walkableHeight = level_.settings.agentHeight;
  p.walkableRadius = level_.settings.agentRadius;
  p.walkableClimb = level_.settings.stepHeight;
  p.tileX = tx_;
  // Detour calls the second grid axis y; here it is the level's z.
  p.tileY = tz_;
  p.tileLayer = 0;
  // The polygon mesh's bounds no longer include the border, which rcBuildContours removes, so they
  // match the tile's place in the grid; those in cfg_ would not.
  rcVcopy(p.bmin, pm.bmin);
  rcVcopy(p.bmax, pm.bmax);
  p.cs = cfg_.cs;
  p.ch = cfg_.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  const bool ok = Run("dtCreateNavMeshData", [&] { return dtCreateNavMeshData(&p, &data, &tile.size); });
  // Takes ownership at once; after a refusal data is still null.
  tile.data.reset(data);
  // dtCreateNavMeshData has no log to write to, so the counts replace the general reason Run()
  // gave.
  if (!ok) why_ = fmt::format("Detour refused {} vertices in {} polygons", pm.nverts, pm.npolys);
  return ok;
}

}  // namespace eng
