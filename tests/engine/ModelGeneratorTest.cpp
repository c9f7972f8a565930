// Generated models: modelgen writes the same bytes on every run, every model it lists reads back as
// a lit, coloured mesh, and mesh fields find models by name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/render/MeshFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Runs the model generator as a separate program and compares its files byte for byte, between two
// runs and with the models the library reads. Each listed model is then loaded and its shading and
// winding checked. The later tests need no generator: they send a small mesh through JSON and
// back, feed in broken documents, and load scenes whose mesh fields name a model. Files are read
// in binary mode, so the comparison sees the exact bytes.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string RunModelgen(const std::string& args) {
  const skytest::TempDir out;
  // The output goes to a directory of its own; inside a model directory this file would upset the
  // count of one file per model.
  const fs::path log = out.path() / "stdout.txt";
  const int rc = std::system((std::string(SKY_MODELGEN) + " " + args + " > " + log.string()).c_str());
  // EXPECT and not ASSERT, because a fatal assertion needs a function returning void; the caller
  // still gets whatever was printed.
  EXPECT_EQ(rc, 0) << args;
  return Slurp(log);
}

std::vector<std::string> Listed() {
  std::vector<std::string> names;
  std::istringstream in(RunModelgen("--list"));
  for (std::string line; std::getline(in, line);) names.push_back(line);
  return names;
}

TEST(ModelGenerator, TwoRunsWriteTheSameBytesForEveryListedModel) {
  const skytest::TempDir a, b;
  RunModelgen(a.path().string());
  RunModelgen(b.path().string());
  const auto names = Listed();
  // Also keeps the loop below from passing on an empty list.
  ASSERT_GE(names.size(), 40u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const std::string first = Slurp(a.path() / (name + ".json"));
    // A file that cannot be opened reads as an empty string, so two missing files would compare
    // equal without this check.
    ASSERT_FALSE(first.empty()) << "listed but not written";
    EXPECT_EQ(first, Slurp(b.path() / (name + ".json")));
  }
  // The loop has shown that each listed file exists; an equal count then rules out extra files.
  EXPECT_EQ(std::distance(fs::directory_iterator(a.path()), fs::directory_iterator()),
            static_cast<std::ptrdiff_t>(names.size()))
      << "one file per model, nothing else";
}

TEST(ModelGenerator, TheBuildsModelsAreTheGeneratorsOutput) {
  const skytest::TempDir fresh;
  RunModelgen(fresh.path().string());
  for (const auto& name : Listed()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Slurp(eng::MeshLibrary::GeneratedDir() / (name + ".json")), Slurp(fresh.path() / (name + ".json")));
  }
}

// Flat shading: every triangle's vertices share the face normal, which is the triangle's own
// outward side (cross(b - a, c - a)), so the lit side is the outside.
TEST(ModelGenerator, EveryModelIsFlatShadedColouredAndWoundOutwards) {
  for (const auto& name : Listed()) {
    SCOPED_TRACE(name);
    const auto mesh = eng::MeshFile::Read(eng::MeshLibrary::GeneratedDir() / (name + ".json"));
    ASSERT_GT(mesh->triangles().size(), 0u);
    // Equal sizes are fatal conditions because the loop below looks up normals with vertex
    // indices.
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->colors().size(), mesh->vertices().size());
    int wrong = 0;
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      if (glm::length(face) < 1e-7f) continue;  // rounding can flatten the tiniest facets
      // Compares the face with the normal stored at its first corner. A dot product of 0.9 allows
      // about 26 degrees, which leaves room for rounded positions, while a reversed triangle gives
      // about -1.
      if (glm::dot(glm::normalize(face), mesh->normals()[t[i]]) < 0.9f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "triangles wound against their normal";
    EXPECT_GT(mesh->bounds().extents.x + mesh->bounds().extents.y + mesh->bounds().extents.z, 0.01f);
  }
}

TEST(MeshFile, KeepsPositionsNormalsAndColoursThroughTheText) {
  eng::Mesh mesh("Tri");
  mesh.setVertices({{0, 0, 0}, {1.23456f, 0, 0}, {0, 1, -2}});
  mesh.setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  mesh.setColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {0.2f, 0.4f, 0.6f, 1}});
  mesh.setTriangles({0, 1, 2});
  const nlohmann::json doc = eng::MeshFile::ToJson(mesh);
  // The first two vertices share one colour and the third has its own, hence two entries for three
  // vertices.
  EXPECT_EQ(doc["palette"].size(), 2u) << "one palette entry per distinct colour";
  const auto back = eng::MeshFile::FromJson(doc, "Tri");
  EXPECT_NEAR(back->vertices()[1].x, 1.2346f, 1e-6f) << "rounded to 0.1 mm";
  EXPECT_EQ(back->vertices()[2], glm::vec3(0, 1, -2));
  EXPECT_NEAR(back->colors()[2].g, 0.4f, 1e-6f);
  EXPECT_EQ(back->triangles(), mesh.triangles());
  // Holds only if rounding is stable: 1.23456 is written as 1.2346, and that must come out as
  // 1.2346 again.
  EXPECT_EQ(eng::MeshFile::ToJson(*back).dump(), doc.dump()) << "a second write changes nothing";
}

struct BadFile {
  const char* what;
  nlohmann::json doc;
  const char* message;
};

TEST(MeshFile, RefusesMalformedModelsSayingWhy) {
  const nlohmann::json good = {{"vertices", {0, 0, 0, 1, 0, 0, 0, 1, 0}},
                               {"palette", {{1, 1, 1, 1}}},
                               {"colors", {0, 0, 0}},
                               {"triangles", {0, 1, 2}}};
  // Copies the good document and replaces one key, so a refusal can be traced to that change.
  auto with = [&](const char* key, nlohmann::json v) {
    nlohmann::json d = good;
    d[key] = std::move(v);
    return d;
  };
  // Four numbers also leave too few vertices for the colours and triangles, so the message
  // expected for ragged vertices requires that check to come first. With three vertices and one
  // palette entry, the highest valid indices are 2 and 0.
  const BadFile cases[] = {
      {"ragged vertices", with("vertices", {0, 0, 0, 1}), "three numbers per vertex"},
      {"index past the end", with("triangles", {0, 1, 3}), "triangle index 3 out of range"},
      {"half a triangle", with("triangles", {0, 1}), "three indices per triangle"},
      {"unknown colour", with("colors", {0, 0, 1}), "palette index 1 out of range"},
      {"colours missing", with("colors", {0}), "one palette index per vertex"},
  };
  // The base document must load, or the refusals below could come from a flaw they all share.
  EXPECT_NO_THROW(eng::MeshFile::FromJson(good, "Good"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      eng::MeshFile::FromJson(c.doc, "Bad");
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A model under assets/models serves a mesh field; each field gets its own copy; an unknown name
// fails the load naming the model.
TEST(MeshLibrary, MeshFieldsNameModelsAndEachGetsItsOwnCopy) {
  skytest::TestWorld w([](eng::TypeRegistry& r) { r.Add<eng::MeshFilter>("MeshFilter"); });
  w.engine().AddSystem(std::make_unique<eng::MeshLibrary>());
  eng::Mesh tri;
  tri.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  tri.setTriangles({0, 1, 2});
  // The file lies in a subfolder while the scene says just "Wedge": models are found by file name,
  // without folder or extension.
  w.assets().WriteJson("models/props/Wedge.json", eng::MeshFile::ToJson(tri));
  auto filter = [](const char* name, const char* mesh) {
    return nlohmann::json{{"name", name}, {"components", {{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}}}}};
  };
  w.WriteScene("Main", nlohmann::json::array({filter("A", "Wedge"), filter("B", "Wedge"), filter("C", "Cube")}));
  ASSERT_TRUE(w.Load("Main"));
  auto* a = w.world().Find("A")->GetComponent<eng::MeshFilter>();
  auto* b = w.world().Find("B")->GetComponent<eng::MeshFilter>();
  ASSERT_TRUE(a->mesh && b->mesh);
  EXPECT_EQ(a->mesh->name(), "Wedge");
  EXPECT_EQ(a->mesh->vertexCount(), 3);
  // Different pointers for the same model name: the two fields do not share one mesh object.
  EXPECT_NE(a->mesh.get(), b->mesh.get());
  EXPECT_EQ(w.world().Find("C")->GetComponent<eng::MeshFilter>()->mesh->name(), "Cube");

  // Overwrites the same scene file, so the second load meets the unknown name; it reports failure
  // by returning false and leaves the reason in lastError.
  w.WriteScene("Main", nlohmann::json::array({filter("D", "NoSuchModel")}));
  EXPECT_FALSE(w.Load("Main"));
  const std::string& error = w.engine().scenes().lastError();
  EXPECT_NE(error.find("no mesh named \"NoSuchModel\""), std::string::npos) << error;
}

}  // namespace
