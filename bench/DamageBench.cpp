// One impact with four contacts on a vehicle mesh of 1,000 and of 10,000 vertices: the dent's cost
// (a distance test per vertex and contact, the write-back, normals and bounds) should grow with the
// vertex count and no faster.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/store/PrefStore.h"
#include "levels/DamaeController.h"

namespace {

// A car-sized side panel, 4 by 1.5 units in its XY plane, as a grid of exactly `vertices` vertices
// (rows and columns as near that shape as the count's divisors allow).
std::shared_ptr<eng::Mesh> SidePanel(int vertices) {
  int rows = static_cast<int>(std::lround(std::sqrt(vertices * 1.5f / 4.f)));
  while (vertices % rows != 0) --rows;
  const int cols = vertices / rows;
  auto mesh = std::make_shared<eng::Mesh>("Side");
  std::vector<glm::vec3> v;
  std::vector<std::uint32_t> t;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) v.emplace_back(4.f * x / (cols - 1) - 2.f, 1.5f * y / (rows - 1), 0.f);
  for (int y = 0; y + 1 < rows; ++y)
    for (int x = 0; x + 1 < cols; ++x) {
      const auto a = static_cast<std::uint32_t>(y * cols + x), b = a + 1, c = a + static_cast<std::uint32_t>(cols),
                 d = c + 1;
      t.insert(t.end(), {a, c, b, b, c, d});
    }
  mesh->setVertices(std::move(v));
  mesh->setTriangles(std::move(t));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

void BM_DentFourContacts(benchmark::State& state) {
  eng::EngineOptions o;
  o.assetsDir = std::filesystem::temp_directory_path();
  o.dataDir = std::filesystem::temp_directory_path() / "skyline-bench";
  eng::Engine engine(o, RegisterGameTypes, eng::PrefStore::InMemory());
  eng::GameObject* car = engine.world().CreateObject("Car");
  auto* filter = car->AddComponent<eng::MeshFilter>();
  filter->mesh = SidePanel(static_cast<int>(state.range(0)));
  auto* dents = car->AddComponent<DamaeController>();
  dents->maximumDamage = 0.f;  // no bound, so every hit does the full work
  dents->DamageInit();
  eng::GameObject* prop = engine.world().CreateObject("Prop");
  eng::Collision hit;
  hit.gameObject = prop;
  hit.relativeVelocity = {0.f, 0.f, 12.f};
  for (glm::vec3 p : {glm::vec3(-0.6f, 0.5f, 0.f), glm::vec3(-0.3f, 0.8f, 0.f), glm::vec3(0.2f, 0.6f, 0.f),
                      glm::vec3(0.5f, 0.9f, 0.f)}) {
    eng::ContactPoint c;
    c.point = p;
    c.normal = {0.f, 0.f, 1.f};
    hit.contacts.push_back(c);
  }
  for (auto _ : state) {
    dents->OnCollisionEnter(hit);
    benchmark::DoNotOptimize(filter->mesh->vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(filter->mesh->vertexCount());
}
BENCHMARK(BM_DentFourContacts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
