// The tiled bake: the same tiles and paths whatever the number of worker threads, and a tile that fails on a
// worker is reported while the scene goes on.

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"
#include "support/TestWorld.h"
#include "NavTestSupport.h"

using eng::NavMeshPathStatus;
using navtest::Agent;
using navtest::Box;
using navtest::Register;
using nlohmann::json;

namespace {

// A district of 120 m × 120 m at the default 0.2 m cells: three by three tiles. Blocks on a 16 m grid (one
// straddles the border between the first two tile columns), posts along one street, a raised square one step
// up across a tile corner and a wall with a gap: regions, erosion and borders differ from tile to tile.
json District() {
  // Tiles are 256 cells of 0.2 m, or 51.2 m, counted from the ground's edge at -60, so the borders
  // lie at -60 + 51.2 = -8.8 and -60 + 102.4 = 42.4. The square's centre and the two walls use
  // those coordinates; a change to the ground's size or the cell size moves the borders away from
  // them. The walls cover z from -55 to -5 and from 10 to 50, with 15 m between them.
  json objects = json::array({Box("Ground", {0, -0.5f, 0}, {120, 1, 120}, true),
                              Box("Square", {-8.8f, 0.15f, -8.8f}, {14, 0.3f, 14}, true),
                              Box("WallWest", {42.4f, 1, -30}, {1, 2, 50}, false),
                              Box("WallEast", {42.4f, 1, 30}, {1, 2, 40}, false)});
  // Block centres run from -3 * 16 + 4 = -44 to 3 * 16 + 4 = 52. Pairs whose sum divides by 3 stay
  // open, 17 of 49. The pair (3, 3) is one of them: its block would cover 47.5 to 56.5 on both
  // axes and bury the goal at (56, 56).
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j)
      if ((i + j) % 3 != 0)
        objects.push_back(Box("Block" + std::to_string(i) + "_" + std::to_string(j),
                              {static_cast<float>(i * 16 + 4), 3, static_cast<float>(j * 16 + 4)}, {9, 6, 9}, false));
  for (int k = 0; k < 12; ++k)
    objects.push_back(Box("Post" + std::to_string(k), {-50.f + static_cast<float>(k) * 9.f, 0.5f, -4.f},
                          {0.4f, 1, 0.4f}, false));
  return objects;
}

const glm::vec3 kDistrictStart{-56, 0, -56};
const glm::vec3 kDistrictGoal{56, 0, 56};

// The threads a bake's tiles ran on, gathered by the bake's hook.
struct ThreadLog {
  // Workers call the hook at the same time, and std::set does not allow inserts from several
  // threads at once.
  std::mutex mutex;
  std::set<std::thread::id> ids;
  void Note() {
    std::lock_guard lock(mutex);
    ids.insert(std::this_thread::get_id());
  }
};

// Settings stay at their defaults, so two bakes of the same geometry differ in the worker count
// alone. The hook refers to the caller's log, which has to outlive the bake.
eng::NavBake BakeWith(const eng::NavGeometry& g, int workers, ThreadLog& threads) {
  eng::NavBakeOptions o;
  o.workers = workers;
  o.beforeStep = [&threads](int, int, std::string_view) { threads.Note(); };
  return eng::NavMeshBuilder::BakeTiles(g, eng::NavBakeSettings{}, o);
}

TEST(NavBake, TilesAreByteForByteTheSameWithOneFourOrEightWorkers) {
  skytest::TestWorld w(Register);
  eng::InstallPhysics(w.engine());  // no navigation service: this test bakes by hand
  w.WriteScene("Main", District());
  ASSERT_TRUE(w.Load("Main"));
  const eng::NavGeometry g = eng::NavGeometry::FromWorld(w.world());

  ThreadLog alone;
  const eng::NavBake one = BakeWith(g, 1, alone);
  ASSERT_TRUE(one.errors.empty()) << one.errors.front();
  ASSERT_EQ(one.tilesX, 3);
  ASSERT_EQ(one.tilesZ, 3);
  EXPECT_EQ(alone.ids, std::set{std::this_thread::get_id()}) << "one worker bakes on the calling thread";
  // Two empty tiles would compare equal whatever the workers did, so each tile must hold data
  // before equal bytes mean anything.
  for (const eng::NavTile& t : one.tiles) EXPECT_GT(t.size, 0) << "tile " << t.x << "," << t.z << " is walkable";

  for (int workers : {4, 8}) {
    SCOPED_TRACE(testing::Message() << workers << " workers");
    ThreadLog threads;
    const eng::NavBake many = BakeWith(g, workers, threads);
    EXPECT_TRUE(many.errors.empty());
    EXPECT_FALSE(threads.ids.contains(std::this_thread::get_id())) << "the workers bake, the caller waits";
    // How the nine tiles fall to the workers depends on scheduling, and one may get none, so the
    // check asks for two threads and not for all of them.
    EXPECT_GE(threads.ids.size(), 2u) << "the tiles really were spread over threads";
    EXPECT_LE(threads.ids.size(), static_cast<size_t>(workers));
    // Fatal on a mismatch, since the loop uses an index of one list in the other. The same index
    // must also give the same tile, whichever worker finished first.
    ASSERT_EQ(many.tiles.size(), one.tiles.size());
    for (size_t i = 0; i < one.tiles.size(); ++i) {
      const eng::NavTile& a = one.tiles[i];
      const eng::NavTile& b = many.tiles[i];
      EXPECT_EQ(b.x, a.x);
      EXPECT_EQ(b.z, a.z);
      EXPECT_TRUE(std::ranges::equal(a.bytes(), b.bytes())) << "tile " << a.x << "," << a.z << ": " << a.size
                                                            << " bytes alone, " << b.size << " with workers";
    }
  }
}

// What an agent sent across the district sees and does, with the bake on `workers` threads.
struct Walk {
  // These defaults come back when the scene does not load or the destination is refused, and the
  // test's check for PathComplete then fails.
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  float remaining = 0.f;
  glm::vec3 after{0.f};
};

Walk WalkAcrossTheDistrict(int workers) {
  skytest::TestWorld w(Register);
  eng::InstallPhysics(w.engine());
  eng::InstallNav(w.engine());
  // The mesh is baked while the scene loads, so the worker count has to be set before Load.
  w.engine().GetSystem<eng::NavSystem>()->bakeOptions().workers = workers;
  json runner = Agent("Runner", kDistrictStart);
  // Agent() puts the NavMeshAgent first, hence index 0. At 60 m/s² the runner reaches 20 m/s in a
  // third of a second and can cover over 50 m in three seconds.
  runner["components"][0]["fields"]["speed"] = 20;
  runner["components"][0]["fields"]["acceleration"] = 60;
  json objects = District();
  objects.push_back(runner);
  w.WriteScene("Main", objects);
  if (!w.Load("Main")) return {};
  auto* agent = w.world().Find("Runner")->GetComponent<eng::NavMeshAgent>();
  w.Frames(1);
  Walk walk;
  if (!agent->SetDestination(kDistrictGoal)) return walk;
  walk.status = agent->pathStatus();
  walk.remaining = agent->remainingDistance();
  w.Seconds(3.0);
  walk.after = w.world().Find("Runner")->transform().position();
  return walk;
}

TEST(NavBake, APathAcrossTheTilesIsTheSameWithOneFourOrEightWorkers) {
  const Walk one = WalkAcrossTheDistrict(1);
  ASSERT_EQ(one.status, NavMeshPathStatus::PathComplete);
  const float straight = glm::length(kDistrictGoal - kDistrictStart);
  EXPECT_GT(one.remaining, straight + 1.f) << "the blocks bend the path";
  EXPECT_GT(glm::length(one.after - kDistrictStart), 30.f) << "the runner got going";
  for (int workers : {4, 8}) {
    SCOPED_TRACE(testing::Message() << workers << " workers");
    const Walk many = WalkAcrossTheDistrict(workers);
    EXPECT_EQ(many.status, one.status);
    // EXPECT_EQ on floats is exact. Equal tiles must lead to equal numbers, and a tolerance would
    // hide a small difference between the meshes.
    EXPECT_EQ(many.remaining, one.remaining);
    EXPECT_EQ(many.after.x, one.after.x);
    EXPECT_EQ(many.after.y, one.after.y);
    EXPECT_EQ(many.after.z, one.after.z);
  }
}

TEST(NavBake, CoordinatesThatAreNotFiniteNeverReachRecast) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  eng::NavGeometry clean;
  clean.AddTriangle({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, true);
  clean.AddTriangle({-5, 0, -5}, {5, 0, 5}, {5, 0, -5}, true);
  eng::NavGeometry added = clean;
  added.AddTriangle({0, nan, 0}, {1, 0, 0}, {0, 0, 1}, true);
  added.AddTriangle({inf, 0, 0}, {1, 0, 0}, {0, 0, 1}, false);
  EXPECT_EQ(added.walkable.size(), clean.walkable.size()) << "AddTriangle leaves them out";
  const eng::NavBake a = eng::NavMeshBuilder::BakeTiles(clean, {});
  ASSERT_EQ(a.tiles.size(), 1u);
  EXPECT_GT(a.tiles[0].size, 0);

  eng::NavGeometry written = clean;  // filled by hand, past AddTriangle
  // vertices is a flat list with three floats to a vertex. The two triangles above took vertices 0
  // to 5, so the new ones are 6, 7 and 8; walkable gets a flag too, to stay as long as the
  // triangle list.
  written.vertices.insert(written.vertices.end(), {inf, 0, 0, 1, 0, 0, 0, 0, 1});
  written.triangles.insert(written.triangles.end(), {6, 7, 8});
  written.walkable.push_back(false);
  const eng::NavBake b = eng::NavMeshBuilder::BakeTiles(written, {});
  // One bad vertex refuses the whole bake, the two good triangles included, with a single error
  // for it.
  EXPECT_TRUE(b.tiles.empty());
  ASSERT_EQ(b.errors.size(), 1u);
  EXPECT_NE(b.errors[0].find("not finite"), std::string::npos) << b.errors[0];
}

// Everything logged while it lives.
class LogCapture {
 public:
  // The old default logger is kept and put back on destruction, because the new one writes into
  // out_, which ends with this object. The _mt sink locks its writes, so several bake workers can
  // log at once.
  LogCapture() : previous_(spdlog::default_logger()) {
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)));
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
  std::shared_ptr<spdlog::logger> previous_;
};

// A 130 m street (three tiles along x at 0.2 m cells) with a runner at its west end, baked on four workers
// with a hook that may throw.
class NavBakeFailure : public ::testing::Test {
 protected:
  // The hook and the worker count are set before the scene loads because loading starts the bake.
  // A second call in one test replaces the world, so earlier pointers from nav() and runner() end
  // there.
  void Load(std::function<void(int, int, std::string_view)> hook, float cellSize = 0.2f) {
    w = std::make_unique<skytest::TestWorld>(Register);
    eng::InstallPhysics(w->engine());
    eng::InstallNav(w->engine());
    nav()->bakeOptions().workers = 4;
    nav()->bakeOptions().beforeStep = std::move(hook);
    json settings = {{"name", "Nav"},
                     {"components", json::array({{{"type", "NavMeshSettings"}, {"fields", {{"cellSize", cellSize}}}}})}};
    // The street runs from -65 to 65, so at 0.2 m cells its tiles begin at x = -65, -13.8 and
    // 37.4; being 12 m wide, it needs a single row.
    w->WriteScene("Main", json::array({settings, Box("Street", {0, -0.5f, 0}, {130, 1, 12}, true),
                                       Agent("Runner", {-60, 0, 0})}));
    ASSERT_TRUE(w->Load("Main"));
  }
  eng::NavSystem* nav() { return w->engine().GetSystem<eng::NavSystem>(); }
  eng::NavMeshAgent* runner() { return w->world().Find("Runner")->GetComponent<eng::NavMeshAgent>(); }

  // Declared before the world, so it is there first and goes last: what the engine logs while
  // shutting down is still captured.
  LogCapture log;
  std::unique_ptr<skytest::TestWorld> w;
};

TEST_F(NavBakeFailure, ATileThatThrowsOnAWorkerIsReportedAndTheOtherTilesStay) {
  std::thread::id thrownOn;
  Load([&thrownOn](int x, int, std::string_view step) {
    if (x != 1 || step != "rcBuildRegions") return;
    thrownOn = std::this_thread::get_id();
    throw std::runtime_error("injected fault");
  });
  EXPECT_NE(thrownOn, std::thread::id{}) << "the hook ran";
  EXPECT_NE(thrownOn, std::this_thread::get_id()) << "on a worker thread";
  const std::string error = "tile 1,0 failed at rcBuildRegions: injected fault";
  EXPECT_EQ(nav()->bakeErrors(), std::vector<std::string>{error});
  EXPECT_NE(log.text().find(error), std::string::npos) << log.text();

  ASSERT_TRUE(nav()->hasNavMesh()) << "the other tiles make the mesh";
  // x = -50 and x = 50 lie in the outer tiles, x = 10 in the failed one, which covers -13.8 to
  // 37.4.
  EXPECT_TRUE(nav()->SamplePosition({-50, 0, 0}, 1.f).has_value());
  EXPECT_TRUE(nav()->SamplePosition({50, 0, 0}, 1.f).has_value());
  EXPECT_FALSE(nav()->SamplePosition({10, 0, 0}, 1.f).has_value()) << "a hole where the failed tile was";
  w->Frames(1);
  ASSERT_TRUE(runner()->SetDestination({50, 0, 0}));
  EXPECT_EQ(runner()->pathStatus(), NavMeshPathStatus::PathPartial) << "the hole cuts the street";
  // The runner stands at -60 and the hole starts at -13.8, which makes 46.2 m.
  EXPECT_GT(runner()->remainingDistance(), 40.f);
  EXPECT_LT(runner()->remainingDistance(), 50.f) << "to the edge of the hole, about 46 m away";
  w->Seconds(1.0);
  EXPECT_TRUE(runner()->isOnNavMesh());
}

TEST_F(NavBakeFailure, WhenEveryTileThrowsTheSceneGoesOnWithoutAMesh) {
  struct Case {
    const char* name;
    void (*raise)();
    const char* why;
  };
  const Case cases[] = {
      {"a standard exception", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
      {"anything else", [] { throw 7; }, "an exception that is not a std::exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hook throws at each call, so a tile fails at its first step, which is why the expected
    // text names collecting triangles.
    Load([raise = c.raise](int, int, std::string_view) { raise(); });
    EXPECT_FALSE(nav()->hasNavMesh());
    std::vector<std::string> expected;
    // The errors are expected in tile order, although the workers may fail in another order.
    for (int x = 0; x < 3; ++x)
      expected.push_back("tile " + std::to_string(x) + ",0 failed at collecting triangles: " + c.why);
    EXPECT_EQ(nav()->bakeErrors(), expected);
    EXPECT_NE(log.text().find("without a navigation mesh"), std::string::npos);
    w->Seconds(0.5);
    EXPECT_FALSE(runner()->isOnNavMesh());
    EXPECT_FALSE(runner()->SetDestination({50, 0, 0}));
  }
}

TEST_F(NavBakeFailure, ALevelWithTooManyTilesIsRefusedWithTheReason) {
  bool baked = false;
  // At 0.0005 m a tile is 0.128 m wide, so the street would need 1016 tiles along x (130 / 0.128,
  // rounded up) by 94 along z (12 / 0.128), over 95,000 in all.
  Load([&baked](int, int, std::string_view) { baked = true; }, 0.0005f);
  EXPECT_FALSE(baked) << "refused before any tile";
  EXPECT_FALSE(nav()->hasNavMesh());
  ASSERT_EQ(nav()->bakeErrors().size(), 1u);
  EXPECT_NE(nav()->bakeErrors()[0].find("use a larger cellSize"), std::string::npos) << nav()->bakeErrors()[0];
  w->Frames(2);
  EXPECT_FALSE(runner()->isOnNavMesh());
}

}  // namespace
