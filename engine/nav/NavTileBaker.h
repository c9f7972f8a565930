#pragma once

#include <Recast.h>

#include <memory>
#include <string>

#include "engine/nav/NavRecastLog.h"
#include "engine/nav/NavTile.h"

namespace eng {

class NavBakeLevel;
struct NavBakeOptions;

// Internal: the Recast and Detour steps of one tile (watershed regions). The tile's grid has a border of
// cells around it, so erosion and regions see across its edge. Reads only the shared level, so tiles bake
// on any thread in any order and come out the same.
class NavTileBaker {
 public:
  NavTileBaker(const NavBakeLevel& level, const NavBakeOptions& options, int tileX, int tileZ);

  // Never throws: a failed step or an exception comes back as the tile's error.
  NavTile Bake();

 private:
  template <class T, void (*Free)(T*)>
  struct Deleter {
    void operator()(T* p) const { Free(p); }
  };

  rcConfig Config() const;
  bool BakeSteps(NavTile& tile);
  bool Rasterise();
  bool Regions();
  bool Polygons();
  bool Detail();
  bool ToDetour(NavTile& tile);
  template <class Step>
  bool Run(const char* step, Step&& body);
  std::string Failure(const std::string& why) const;

  const NavBakeLevel& level_;
  const NavBakeOptions& options_;
  const int tx_, tz_;
  const rcConfig cfg_;
  NavRecastLog log_;
  const char* step_ = "setup";
  std::string why_;

  std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>> hf_;
  std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>> chf_;
  std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>> cset_;
  std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>> pmesh_;
  std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>> dmesh_;
};

}  // namespace eng
