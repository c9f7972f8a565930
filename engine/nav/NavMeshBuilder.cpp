/*
 * Bakes a level tile by tile and joins the results into one Detour mesh. Build runs BakeTiles and
 * then Join, and both add their failures to the same error list in the NavBake. Worker threads
 * exist only inside BakeAll; collecting errors and joining happen afterwards on the calling
 * thread. Tile data belongs to its NavTile until the mesh accepts it.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <Recast.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "engine/nav/NavBakeLevel.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTileBaker.h"

namespace eng {

namespace {

// The smallest number of bits that can number count items: 1 gives 0, 5 gives 3 and 16384 gives
// 14.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// Each tile is written by the one thread that took its index; the vector itself never changes size.
void BakeAll(const NavBakeLevel& level, const NavBakeOptions& options, std::vector<NavTile>& tiles) {
  const int count = static_cast<int>(tiles.size());
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic increment hands each index to one thread, and a slow tile does not hold up the
    // others. Tiles run row by row: with tilesX 3, index 7 is x 1, z 2.
    for (int i = next++; i < count; i = next++)
      tiles[static_cast<size_t>(i)] = NavTileBaker(level, options, i % level.tilesX, i / level.tilesX).Bake();
  };
  const int workers = NavMeshBuilder::WorkerCount(options, count);
  if (workers <= 1) return work();
  // Declared after next and work, so it is destroyed first and the threads are joined while what
  // they refer to still exists.
  std::vector<std::jthread> threads;  // joined when the vector goes, also on the way out of an exception
  threads.reserve(static_cast<size_t>(workers));
  for (int w = 0; w < workers; ++w) {
    try {
      threads.emplace_back(work);
    } catch (const std::exception& e) {  // std::system_error when the system has no thread to give
      spdlog::warn("navigation: started {} of {} bake threads: {}", threads.size(), workers, e.what());
      // Fewer threads still finish the job, since those running keep taking indices until none are
      // left.
      break;
    }
  }
  // With no thread started, the calling thread bakes everything.
  if (threads.empty()) work();
}

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }

// hardware_concurrency() may return 0, which counts as 1. With workers 0, a machine of 32 threads
// and 5 tiles, this gives min(16, 32) = 16 and then 5. An explicit count is not held to
// kMaxDefaultWorkers.
int NavMeshBuilder::WorkerCount(const NavBakeOptions& options, int tiles) {
  const int wanted =
      options.workers > 0
          ? options.workers
          : std::min(kMaxDefaultWorkers, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  return std::max(1, std::min(wanted, tiles));
}

NavBake NavMeshBuilder::BakeTiles(const NavGeometry& geometry, const NavBakeSettings& settings,
                                  const NavBakeOptions& options) {
  NavBake bake;
  // Nothing walkable is not an error: the result has neither tiles nor errors.
  if (!geometry.hasWalkable()) return bake;
  const NavBakeLevel level(geometry, settings, kTileCells);
  if (!level.problem().empty()) {
    bake.errors.push_back(level.problem());
    return bake;
  }
  rcVcopy(bake.origin, level.bmin);
  bake.tileWidth = static_cast<float>(kTileCells) * settings.cellSize;
  bake.tilesX = level.tilesX;
  bake.tilesZ = level.tilesZ;
  bake.tiles.resize(static_cast<size_t>(level.tileCount()));
  BakeAll(level, options, bake.tiles);
  // Gathered after the threads are done, so the errors come in tile order.
  for (const NavTile& t : bake.tiles)
    if (!t.error.empty()) bake.errors.push_back(t.error);
  return bake;
}

NavMeshPtr NavMeshBuilder::Join(NavBake& bake) {
  const int tileBits = BitsFor(bake.tilesX * bake.tilesZ);
  dtNavMeshParams params{};
  rcVcopy(params.orig, bake.origin);
  params.tileWidth = bake.tileWidth;
  params.tileHeight = bake.tileWidth;
  params.maxTiles = 1 << tileBits;
  // Tile and polygon numbers share the 22 bits that 10 bits of salt leave in a 32-bit reference.
  // 20 tiles take 5 bits, which leaves 17, or 131072 polygons per tile.
  params.maxPolys = 1 << (22 - tileBits);
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    bake.errors.push_back("Detour could not set up a mesh of that many tiles");
    return {};
  }
  int added = 0;
  for (NavTile& t : bake.tiles) {
    if (!t.data) continue;
    // With DT_TILE_FREE_DATA the mesh frees the data, but only once it has accepted the tile.
    // After a refusal the NavTile still owns it, so release() must wait for success.
    if (dtStatusFailed(mesh->addTile(t.data.get(), t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      bake.errors.push_back(fmt::format("tile {},{} failed at dtNavMesh::addTile", t.x, t.z));
      continue;
    }
    t.data.release();  // the mesh frees it now
    t.size = 0;
    ++added;
  }
  // The empty mesh is freed by its deleter, and callers see null.
  if (added == 0) return {};
  return mesh;
}

NavMeshPtr NavMeshBuilder::Build(const NavGeometry& geometry, const NavBakeSettings& settings,
                                 const NavBakeOptions& options, std::vector<std::string>& errors) {
  NavBake bake = BakeTiles(geometry, settings, options);
  NavMeshPtr mesh = bake.tiles.empty() ? nullptr : Join(bake);
  for (const std::string& e : bake.errors) spdlog::error("navigation: {}", e);
  if (!mesh && geometry.hasWalkable())
    spdlog::warn(bake.errors.empty() ? "navigation: the bake found no walkable area"
                                     : "navigation: the scene goes on without a navigation mesh");
  else if (!bake.errors.empty())
    spdlog::warn("navigation: the mesh has holes where {} tile(s) failed; agents there stay off the mesh",
                 bake.errors.size());
  // Replaces what the caller's list held. It must stay last, since the messages above still read
  // bake.errors.
  errors = std::move(bake.errors);
  return mesh;
}

}  // namespace eng
