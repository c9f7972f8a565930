// Mesh merging (dREduceDrawCall, MeshCombinerEditor), the spinners and the FPSHUD frame-rate meter.

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtx/string_cast.hpp>

#include "GameTypes.h"
#include "engine/app/Platform.h"
#include "engine/platform/Os.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "render/FPSHUD.h"
#include "render/MeshCombinerEditor.h"
#include "render/dREduceDrawCall.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Builds small scenes of cubes or long generated strips, merges them, and compares the resulting
// vertices and indices with values worked out from the source meshes and transforms. Tests that
// merge through a component load a scene and step one frame before reading the result, while
// others call the merger directly. They share a fixture with rendering installed and a prefab to
// hold merged output. FpsMeter extends it with a HUD scene, and the spinner test makes a new world
// for each case so that turns do not add up.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.y, b.y, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.z, b.z, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
}

// A brace list whose elements are all pairs starting with a string becomes a JSON object, and
// other lists become arrays. That is why each component has its own extra pair of braces while the
// component list stays an array.
json CubeObject(const std::string& name, json position, json rotation = {0, 0, 0}) {
  return {{"name", name},
          {"transform", {{"position", position}, {"rotation", rotation}}},
          {"components", {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Cube"}}}}, {{"type", "MeshRenderer"}}}}};
}

class RenderUtilities : public ::testing::Test {
 protected:
  RenderUtilities() : w(RegisterGameTypes) {
    // The filter in this prefab names no mesh: it is the empty holder that receives the merged
    // one. The scenes refer to the prefab by this name in EmptyCombinedPrefab, so the two must
    // match.
    w.WritePrefab("CombinedGroup",
                  {{"name", "CombinedGroup"}, {"components", {{{"type", "MeshFilter"}}, {{"type", "MeshRenderer"}}}}});
    eng::InstallRender(w.engine());
  }
  // Active objects with a mesh filter, after the frame's merges.
  std::vector<eng::MeshFilter*> ActiveFilters() { return w.world().FindObjectsOfType<eng::MeshFilter>(); }
  skytest::TestWorld w;
};

TEST_F(RenderUtilities, TwoCubesMergeIntoOneMeshWithShiftedIndices) {
  w.WriteScene(
      "Main", {{{"name", "Group"},
                {"components", {{{"type", "dREduceDrawCall"}, {"fields", {{"EmptyCombinedPrefab", "CombinedGroup"}}}}}},
                {"children", {CubeObject("A", {0, 0, 0}), CubeObject("B", {3, 0, 0})}}}});
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  w.Frames(1);
  auto filters = ActiveFilters();
  ASSERT_EQ(filters.size(), 1u) << "the sources are hidden, the merged object shows";
  const auto& mesh = filters[0]->sharedMesh();
  ASSERT_NE(mesh, nullptr);
  // A cube has 24 vertices and 36 indices, so two give 48 and 72.
  EXPECT_EQ(mesh->vertexCount(), 48);
  ASSERT_EQ(mesh->triangles().size(), 72u);
  const auto cube = eng::Mesh::Cube();
  // The first 36 indices are the cube's own. The second 36 are the same ones raised by 24, the
  // number of vertices placed before the second cube; without that shift both halves would draw
  // cube A.
  for (size_t i = 0; i < 36; ++i) {
    EXPECT_EQ(mesh->triangles()[i], cube->triangles()[i]);
    EXPECT_EQ(mesh->triangles()[36 + i], cube->triangles()[i] + 24);
  }
  for (size_t i = 0; i < 24; ++i) ExpectNear(mesh->vertices()[24 + i], cube->vertices()[i] + glm::vec3(3, 0, 0));
  // This merger carries over no normals, unlike the MeshCombinerEditor result further down.
  EXPECT_TRUE(mesh->normals().empty());
  EXPECT_FALSE(w.world().FindAny("A")->activeSelf());
  EXPECT_FALSE(w.world().FindAny("B")->activeSelf());
  EXPECT_TRUE(w.world().FindAny("Group")->activeSelf()) << "the group itself has no mesh filter";
  // The merged vertices are already in world space, so the object holding them has to sit at the
  // origin or they would be shifted twice.
  ExpectNear(filters[0]->transform().position(), {0, 0, 0});
}

TEST_F(RenderUtilities, MovedRotatedAndNestedChildMergesAtItsWorldPosition) {
  json parent = CubeObject("Parent", {10, 0, 0}, {0, 90, 0});
  parent["children"] = json::array({CubeObject("Child", {0, 0, 2}, {0, 0, 45})});
  w.WriteScene(
      "Main", {{{"name", "Group"},
                {"transform", {{"position", {0, 5, 0}}}},
                {"components", {{{"type", "dREduceDrawCall"}, {"fields", {{"EmptyCombinedPrefab", "CombinedGroup"}}}}}},
                {"children", {parent}}}});
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  const eng::Transform& child = w.world().Find("Child")->transform();
  std::vector<glm::vec3> expected;
  const auto cube = eng::Mesh::Cube();
  // Worked out from the child's own transform before the frame runs, so the expected points owe
  // nothing to the merge. The quarter turn of the parent swings the child's offset (0, 0, 2) to
  // (2, 0, 0), which puts it at (10 + 2, 5, 0).
  for (const auto& p : cube->vertices()) expected.push_back(child.TransformPoint(p));
  w.Frames(1);
  auto filters = ActiveFilters();
  ASSERT_EQ(filters.size(), 1u);
  const auto& mesh = *filters[0]->sharedMesh();
  ASSERT_EQ(mesh.vertexCount(), 48);
  // Depth first: the parent's cube, then the child's. The child's cube centre sits at (12, 5, 0).
  for (size_t i = 0; i < 24; ++i) ExpectNear(mesh.vertices()[24 + i], expected[i]);
  // The cubes are centred at x = 10 and x = 12, so the merged bounds are centred at 11.
  ExpectNear(mesh.bounds().center, {11.f, 5.f, 0.f}, 0.2f);
}

// A strip of `count` vertices, one triangle per three.
std::shared_ptr<eng::Mesh> Strip(int count) {
  auto mesh = std::make_shared<eng::Mesh>("Strip");
  std::vector<glm::vec3> v(static_cast<size_t>(count));
  // Rows of 100 vertices: number 1234 lies at (34, 12, 0). Distinct positions let a misplaced copy
  // show up.
  for (int i = 0; i < count; ++i) v[static_cast<size_t>(i)] = {float(i % 100), float(i / 100), 0.f};
  std::vector<std::uint32_t> t;
  // Vertices left over after the last full three stay unused: a count of 5 gives the one triangle
  // 0, 1, 2. Writing i + 2 < count rather than i < count - 2 keeps a count below 2 from wrapping
  // around in unsigned arithmetic.
  for (std::uint32_t i = 0; i + 2 < static_cast<std::uint32_t>(count); i += 3) t.insert(t.end(), {i, i + 1, i + 2});
  mesh->setVertices(std::move(v));
  mesh->setTriangles(std::move(t));
  return mesh;
}

TEST_F(RenderUtilities, GroupsPastSixteenBitIndicesKeepEveryIndexInBothMergers) {
  w.WriteScene("Main", {{{"name", "A"}, {"transform", {{"position", {0, 0, 0}}}}},
                        {{"name", "B"}, {"transform", {{"position", {0, 0, 10}}}}},
                        {{"name", "C"}, {"transform", {{"position", {5, 0, 20}}, {"rotation", {0, 90, 0}}}}}});
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  const auto strip = Strip(30000);
  std::vector<eng::Transform*> places;
  for (const char* name : {"A", "B", "C"}) places.push_back(&w.world().Find(name)->transform());

  dREduceDrawCall merger;
  const auto concatenated = merger.mergeMEshes(nullptr, {strip, strip, strip}, places);
  eng::Mesh combined("Combined");
  std::vector<eng::CombineInstance> sources;
  // CombineMeshes takes a ready matrix for each source, while mergeMEshes takes the transforms
  // themselves. Both get the same three places, so one set of checks serves for both results.
  for (auto* t : places) sources.push_back({strip, 0, t->localToWorldMatrix()});
  combined.CombineMeshes(sources);

  const std::vector<const eng::Mesh*> results = {concatenated.get(), &combined};
  for (const eng::Mesh* mesh : results) {
    ASSERT_EQ(mesh->vertexCount(), 90000);
    const auto& tri = mesh->triangles();
    ASSERT_EQ(tri.size(), 3 * strip->triangles().size());
    // The third copy starts at vertex 60,000: its indices run past 65,535 unclipped.
    const size_t third = 2 * strip->triangles().size();
    // In a strip the index at position i is i itself, so the third copy starts at position 60,000
    // with the value 60,000.
    EXPECT_EQ(tri[third], 60000u);
    // This is the value that tells the index widths apart: cut to 16 bits, 89,999 would read
    // 24,463.
    EXPECT_EQ(tri.back(), 89999u);
    EXPECT_EQ(*std::max_element(tri.begin(), tri.end()), tri.back());
    // Place C is both moved and turned, so this vertex is right only if the full transform was
    // applied to the third copy.
    ExpectNear(mesh->vertices()[60000 + 1234], places[2]->TransformPoint(strip->vertices()[1234]));
  }
}

TEST_F(RenderUtilities, ObjectsOfOneModelEachOwnTheirMesh) {
  w.WritePrefab("Crate", CubeObject("Crate", {0, 0, 0}));
  w.WriteScene("Main", {{{"prefab", "Crate"}, {"name", "A"}},
                        {{"prefab", "Crate"}, {"name", "B"}, {"transform", {{"position", {4, 0, 0}}}}},
                        {{"name", "Spawned"}, {"transform", {{"position", {8, 0, 0}}}}}});
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  auto* spawned = w.engine().scenes().Instantiate(w.engine().resources().LoadPrefab("Crate"));
  ASSERT_NE(spawned, nullptr);
  auto meshOf = [&](eng::GameObject* o) { return o->GetComponent<eng::MeshFilter>()->sharedMesh(); };
  const auto a = meshOf(w.world().Find("A"));
  auto vertices = a->vertices();
  for (auto& v : vertices) v *= 3.f;
  // Changes the mesh of A in place. If B, the spawned crate or the built-in cube shared that mesh,
  // their first vertex would now be three times as far out.
  a->setVertices(vertices);
  for (eng::GameObject* other : {w.world().Find("B"), spawned})
    ExpectNear(meshOf(other)->vertices()[0], eng::Mesh::Cube()->vertices()[0]);
  // Dividing the scaled copy by 3 gives back the original vertex, which shows that the built-in
  // cube was left as it was.
  ExpectNear(eng::Mesh::Cube()->vertices()[0], vertices[0] / 3.f);
}

TEST_F(RenderUtilities, CopyWritesAtTheStartAndReportsMissingArrays) {
  std::vector<int> dest(5, 0);
  const std::vector<int> src = {1, 2, 3};
  // The third argument is the position in the destination and the fourth the number of elements;
  // the function is applied to each element on the way. Here 1, 2, 3 land at positions 1 to 3 as
  // 10, 20, 30.
  dREduceDrawCall::copy<int>(&dest, &src, 1, 3, [](const int& x) { return x * 10; });
  EXPECT_EQ(dest, (std::vector<int>{0, 10, 20, 30, 0}));
  // The source is read from its beginning whatever the destination offset: positions 2 and 3
  // receive 1 and 2, and the 10 at position 1 survives.
  dREduceDrawCall::copy<int>(&dest, &src, 2, 2);
  EXPECT_EQ(dest, (std::vector<int>{0, 10, 1, 2, 0}));
  const std::vector<int> before = dest;
  dREduceDrawCall::copy<int>(nullptr, &src, 0, 3);
  dREduceDrawCall::copy<int>(&dest, nullptr, 0, 3);
  // Offset 4 plus 3 elements needs 7 places and there are 5. The call is refused as a whole, so
  // even position 4, which does exist, keeps its 0.
  dREduceDrawCall::copy<int>(&dest, &src, 4, 3);  // would run past the end
  EXPECT_EQ(dest, before);
}

TEST_F(RenderUtilities, MergeOfNothingIsAnEmptyMesh) {
  dREduceDrawCall merger;
  auto mesh = merger.mergeMEshes(nullptr, {}, {});
  // An empty input still yields a mesh object, so a caller can read its counts without a null
  // check.
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount(), 0);
  EXPECT_TRUE(mesh->triangles().empty());
}

TEST_F(RenderUtilities, MeshCombinerIncludesItsOwnMeshAndSwitchesOffChildRenderers) {
  json root = CubeObject("Root", {1, 0, 0});
  root["components"].push_back({{"type", "MeshCombinerEditor"}});
  json kid = CubeObject("Kid", {0, 2, 0});
  kid["children"] = json::array({CubeObject("Grandkid", {0, 0, 2})});
  root["children"] = json::array({kid});
  w.WriteScene("Main", json::array({root}));
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  w.Frames(1);
  // This merger puts its result in the root's own filter instead of making a new object.
  auto* own = w.world().Find("Root")->GetComponent<eng::MeshFilter>();
  const auto& mesh = *own->sharedMesh();
  // Three cubes take part, the grandchild included: 3 * 24 vertices and 3 * 36 indices.
  EXPECT_EQ(mesh.vertexCount(), 72);
  EXPECT_EQ(mesh.triangles().size(), 108u);
  EXPECT_EQ(mesh.normals().size(), 72u);
  // Own cube first, at its world place (the local-to-world matrices are applied).
  const auto cube = eng::Mesh::Cube();
  ExpectNear(mesh.vertices()[0], cube->vertices()[0] + glm::vec3(1, 0, 0));
  // Vertex 48 opens the third cube. The offsets add up down the tree: (1, 0, 0) + (0, 2, 0) + (0,
  // 0, 2) = (1, 2, 2).
  ExpectNear(mesh.vertices()[48], cube->vertices()[0] + glm::vec3(1, 2, 2));
  EXPECT_EQ(mesh.triangles()[36], cube->triangles()[0] + 24);
  EXPECT_TRUE(w.world().Find("Root")->GetComponent<eng::MeshRenderer>()->enabled());
  EXPECT_FALSE(w.world().Find("Kid")->GetComponent<eng::MeshRenderer>()->enabled());
  EXPECT_TRUE(w.world().Find("Grandkid")->GetComponent<eng::MeshRenderer>()->enabled()) << "only direct children";
}

struct SpinCase {
  std::string type;
  // Kept as JSON so that 90 is written to the scene as an integer and 5.0 as a floating-point
  // number.
  json speed;
  float dt;
  int frames;
  glm::vec3 axis;
  float degrees;  // expected total turn
};

TEST_F(RenderUtilities, SpinnersTurnAtTheirRates) {
  const std::vector<SpinCase> cases = {
      {"Rotate", 90, 1.f / 60.f, 60, {1, 0, 0}, 90.f},  // a quarter turn per second...
      {"Rotate", 90, 1.f / 20.f, 20, {1, 0, 0}, 90.f},  // ...at any frame rate
      {"Rotatey", 45, 1.f / 30.f, 60, {0, 1, 0}, 90.f},
      {"RotateTyre", 5.0, 1.f / 60.f, 60, {1, 0, 0}, 300.f},  // per frame: 300 degrees a second at 60 fps
      {"RotateTyre", 5.0, 1.f / 30.f, 30, {1, 0, 0}, 150.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + " dt " + std::to_string(c.dt));
    skytest::TestWorld t(RegisterGameTypes);
    // The starting tilt of 30 degrees about z makes a turn about the local axis differ from one
    // about the world axis; from an untilted start the two would look alike.
    t.WriteScene("Main", {{{"name", "Spinner"},
                           {"transform", {{"rotation", {0, 0, 30}}}},
                           {"components", {{{"type", c.type}, {"fields", {{"Speed", c.speed}}}}}}}});
    ASSERT_TRUE(t.Load("Main"));
    eng::Transform& tr = t.world().Find("Spinner")->transform();
    const glm::quat start = tr.localRotation();
    t.Frames(c.frames, c.dt);
    // In local space: start * rotation about the local axis.
    const glm::quat expected = start * glm::angleAxis(glm::radians(c.degrees), c.axis);
    // A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
    // of 1e-4 on the dot product allows an error of about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(tr.localRotation(), expected)), 1.f, 1e-4f) << glm::to_string(tr.localEulerAngles());
  }
}

class FpsMeter : public RenderUtilities {
 protected:
  void LoadHud(bool withLabel) {
    json components = {{{"type", "FPSHUD"}}};
    if (withLabel) components.push_back({{"type", "Text"}});
    w.WriteScene("Main", {{{"name", "Hud"}, {"components", components}}});
    ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
    hud = w.world().Find("Hud")->GetComponent<FPSHUD>();
  }
  // Not owned: it points into the loaded world and stays null until LoadHud has run.
  FPSHUD* hud = nullptr;
};

TEST_F(FpsMeter, AsksForSixtyFramesAndMeasuresEachInterval) {
  LoadHud(true);
  EXPECT_EQ(eng::Os::TargetFrameRate(w.engine()), 60);
  EXPECT_EQ(w.world().Find("Hud")->GetComponent<eng::Text>()->text(), "");
  w.Frames(1, 1.f / 30.f);
  EXPECT_FLOAT_EQ(hud->timeleft, 0.5f - 1.f / 30.f);
  EXPECT_EQ(hud->frames, 1);
  // Half a second at 30 fps is 15 frames and this makes 16 in all, so at most a frame or so has
  // been counted since the reset. The loose bound allows for rounding in the repeated subtraction.
  w.Frames(15, 1.f / 30.f);  // the half-second interval ends within these
  EXPECT_LT(hud->frames, 3) << "reset at >= 20 fps";
  EXPECT_NEAR(hud->fps(), 30.f, 1e-3f);
  EXPECT_EQ(hud->fpsText(), "30.00 FPS");
  EXPECT_EQ(w.world().Find("Hud")->GetComponent<eng::Text>()->text(), "");
}

TEST_F(FpsMeter, BelowTwentyTheWindowKeepsGrowing) {
  LoadHud(true);
  w.Frames(10, 0.1f);  // 10 fps: the interval ended after 5 frames, but no reset
  // A window closed after the fifth frame would have left about 5 here.
  EXPECT_EQ(hud->frames, 10);
  EXPECT_NEAR(hud->fps(), 10.f, 1e-3f);
  EXPECT_EQ(hud->fpsText(), "10.00 FPS");
}

TEST_F(FpsMeter, TimeScaleZeroAddsNothingUntilTheAverageRecovers) {
  LoadHud(true);
  w.engine().time().setTimeScale(0.f);
  w.Frames(60);
  EXPECT_EQ(hud->frames, 60);
  EXPECT_FLOAT_EQ(hud->accum, 0.f);
  EXPECT_FLOAT_EQ(hud->fps(), 0.f);
  EXPECT_EQ(hud->fpsText(), "0.00 FPS");
  w.engine().time().setTimeScale(1.f);
  // 60 k / (60 + k) reaches 20 at k = 30 (float rounding may make it k = 31): the reset waits for it.
  w.Frames(29);
  EXPECT_EQ(hud->frames, 89);
  // The 60 frames at zero scale count in the average but add nothing to the sum: 60 * 29 / 89 is
  // about 19.55.
  EXPECT_LT(hud->fps(), 20.f);
  w.Frames(2);
  EXPECT_LE(hud->frames, 1);
  EXPECT_NEAR(hud->fps(), 20.f, 0.5f);
  // Any frame after the reset would have taken time off, so a full interval means the reset came
  // on the last of the two frames. The average is then 60 * 31 / 91, about 20.44, which fits the
  // bound above.
  EXPECT_FLOAT_EQ(hud->timeleft, hud->updateInterval);
}

TEST_F(FpsMeter, WithoutALabelItSwitchesItselfOff) {
  LoadHud(false);
  w.Frames(3);
  EXPECT_FALSE(hud->enabled());
  // It switches off before counting anything, so none of the three frames shows up here.
  EXPECT_EQ(hud->frames, 0);
}

}  // namespace
