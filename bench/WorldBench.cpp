// World simulation costs: one physics step of a busy street, the navigation bake of a city grid, a crowd of
// agents, and the animators of a level's worth of humanoid rigs. Each reports its time against its goal.

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRigBuilder.h"
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/PrefStore.h"

namespace {

constexpr float kFixedStep = 0.02f;
constexpr float kFrame = 1.f / 60.f;

std::unique_ptr<eng::Engine> MakeEngine(const std::filesystem::path& assets = std::filesystem::temp_directory_path()) {
  eng::EngineOptions o;
  o.assetsDir = assets;
  o.dataDir = std::filesystem::temp_directory_path();
  auto e = std::make_unique<eng::Engine>(o, eng::RegisterPlatformTypes, eng::PrefStore::InMemory());
  eng::InstallPhysics(*e);
  eng::InstallNav(*e);
  eng::InstallAnim(*e);
  return e;
}

eng::GameObject* Box(eng::Engine& e, const std::string& name, glm::vec3 p, glm::vec3 size) {
  eng::GameObject* go = e.world().CreateObject(name);
  go->transform().setPosition(p);
  go->AddComponent<eng::BoxCollider>()->size = size;
  return go;
}

// Milliseconds per iteration next to the goal, so the table reads at a glance.
void Goal(benchmark::State& state, double goalMs) { state.counters["goal_ms"] = goalMs; }

// ---- physics: 300 bodies (boxes, balls, capsules) kept awake on a street, 50 kinematic trigger volumes
// sweeping through them.

void BM_PhysicsStep300Bodies50Triggers(benchmark::State& state) {
  auto e = MakeEngine();
  Box(*e, "Street", {0, -0.5f, 0}, {120, 1, 120});
  eng::Random random(1);
  std::vector<eng::Rigidbody*> bodies;
  for (int i = 0; i < 300; ++i) {
    eng::GameObject* go = e->world().CreateObject("Body" + std::to_string(i));
    go->transform().setPosition(
        {-45.f + 5.f * static_cast<float>(i % 20), 0.6f, -35.f + 5.f * static_cast<float>(i / 20)});
    if (i % 3 == 0) go->AddComponent<eng::BoxCollider>();
    if (i % 3 == 1) go->AddComponent<eng::SphereCollider>();
    if (i % 3 == 2) go->AddComponent<eng::CapsuleCollider>();
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->mass = 50.f;
    bodies.push_back(rb);
  }
  std::vector<eng::GameObject*> sweepers;
  for (int i = 0; i < 50; ++i) {
    eng::GameObject* go = e->world().CreateObject("Limb" + std::to_string(i));
    go->transform().setPosition({random.Range(-45.f, 50.f), 1.f, random.Range(-35.f, 40.f)});
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->isKinematic = true;
    auto* volume = go->AddComponent<eng::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 1.5f;
    sweepers.push_back(go);
  }
  auto* physics = e->GetSystem<eng::PhysicsSystem>();
  for (int i = 0; i < 25; ++i) physics->OnFixedStep(kFixedStep);  // settle onto the street
  int step = 0;
  for (auto _ : state) {
    // Nudge a tenth of the bodies each step, so the pile never sleeps, and sweep the volumes.
    for (size_t i = static_cast<size_t>(step % 10); i < bodies.size(); i += 10)
      bodies[i]->AddForce({random.Range(-1.f, 1.f), 0.f, random.Range(-1.f, 1.f)}, eng::ForceMode::VelocityChange);
    const float dx = (step / 100) % 2 ? -0.1f : 0.1f;
    for (eng::GameObject* s : sweepers) s->transform().setPosition(s->transform().position() + glm::vec3(dx, 0, 0));
    physics->OnFixedStep(kFixedStep);
    ++step;
  }
  Goal(state, 2.0);
}
BENCHMARK(BM_PhysicsStep300Bodies50Triggers)->Unit(benchmark::kMillisecond);

// ---- navigation: a 400 m × 400 m grid of 40 m city blocks (a building on each, 10 m streets), walkable
// street and pavement slabs.

void BuildCityGrid(eng::Engine& e, float cellSize) {
  e.world().CreateObject("Navigation")->AddComponent<eng::NavMeshSettings>()->cellSize = cellSize;
  const int ground = *eng::Layers::NameToLayer("Ground");
  eng::GameObject* street = Box(e, "Street", {0, -0.5f, 0}, {400, 1, 400});
  street->setLayer(ground);
  for (int bx = 0; bx < 10; ++bx)
    for (int bz = 0; bz < 10; ++bz) {
      const glm::vec3 centre{-180.f + 40.f * static_cast<float>(bx), 0.f, -180.f + 40.f * static_cast<float>(bz)};
      eng::GameObject* pavement = Box(e, "Pavement", centre + glm::vec3(0, 0.075f, 0), {32, 0.15f, 32});
      pavement->setLayer(ground);
      Box(e, "Building", centre + glm::vec3(0, 10.f, 0), {24, 20, 24});
      for (int k = 0; k < 4; ++k) {  // street furniture on the corners: lamp posts and hydrants
        const glm::vec3 corner{k % 2 ? 14.f : -14.f, 1.5f, k / 2 ? 14.f : -14.f};
        Box(e, "Lamp", centre + corner, {0.3f, 3.f, 0.3f});
      }
    }
}

// Argument: the cell size in centimetres (20 is the default of NavMeshSettings).
void BM_NavBakeCityGrid400m(benchmark::State& state) {
  auto e = MakeEngine();
  BuildCityGrid(*e, static_cast<float>(state.range(0)) / 100.f);
  auto* nav = e->GetSystem<eng::NavSystem>();
  // The bake runs on worker threads: the wall time is the goal, the CPU time of every thread shows the
  // work, which does not depend on how busy the machine is.
  const std::clock_t cpu0 = std::clock();
  for (auto _ : state) {
    nav->Bake();
    if (!nav->hasNavMesh()) state.SkipWithError("the bake made no mesh");
  }
  state.counters["all_threads_cpu_ms"] = benchmark::Counter(1000.0 * static_cast<double>(std::clock() - cpu0) /
                                                            CLOCKS_PER_SEC / static_cast<double>(state.iterations()));
  Goal(state, 100.0);
}
BENCHMARK(BM_NavBakeCityGrid400m)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Arg(20)
    ->Arg(30)
    ->Arg(40);

// ---- navigation: 50 agents crossing the city grid, each given a new goal when it arrives.

void BM_NavAgents50PerFrame(benchmark::State& state) {
  auto e = MakeEngine();
  BuildCityGrid(*e, 0.3f);
  auto* nav = e->GetSystem<eng::NavSystem>();
  nav->Bake();
  eng::Random random(2);
  auto street = [&random] {
    // A point on a street between the blocks.
    const float along = random.Range(-195.f, 195.f);
    const float across = -200.f + 40.f * static_cast<float>(random.Range(0, 11));
    return random.Value() < 0.5f ? glm::vec3(along, 0, across) : glm::vec3(across, 0, along);
  };
  std::vector<eng::NavMeshAgent*> agents;
  for (int i = 0; i < 50; ++i) {
    eng::GameObject* go = e->world().CreateObject("Agent" + std::to_string(i));
    go->transform().setPosition(street());
    agents.push_back(go->AddComponent<eng::NavMeshAgent>());
  }
  e->Frame(kFrame);  // onto the mesh; the frame also sets the step the navigation reads
  for (auto* a : agents) a->SetDestination(street());
  for (int i = 0; i < 10; ++i) nav->OnPreUpdate();
  for (auto _ : state) {
    nav->OnPreUpdate();
    state.PauseTiming();
    for (auto* a : agents)
      if (a->remainingDistance() < 0.5f) a->SetDestination(street());
    state.ResumeTiming();
  }
  Goal(state, 1.0);
}
BENCHMARK(BM_NavAgents50PerFrame)->Unit(benchmark::kMillisecond);

// ---- animation: 60 hero rigs with the real controller, a third running, a third punching, a third idle
// with the carry layer on.

void BM_Animator60Rigs(benchmark::State& state) {
  auto e = MakeEngine(SKY_DEFAULT_ASSETS);
  std::vector<eng::Animator*> animators;
  for (int i = 0; i < 60; ++i) {
    eng::GameObject* root = e->world().CreateObject("Rig" + std::to_string(i));
    eng::HumanoidRigBuilder::Build(*e, *root);
    auto* a = root->AddComponent<eng::Animator>();
    if (!a->setRuntimeController("Player1Animator")) state.SkipWithError("no hero controller");
    if (i % 3 == 0) a->SetFloat("Forward", 0.8f);
    if (i % 3 == 2) a->SetLayerWeight(1, 1.f);
    animators.push_back(a);
  }
  auto* anim = e->GetSystem<eng::AnimationSystem>();
  int frame = 0;
  for (auto _ : state) {
    if (frame % 40 == 0)
      for (size_t i = 1; i < animators.size(); i += 3)
        animators[i]->CrossFade("Punch" + std::to_string(1 + frame / 40 % 5), 0.1f);
    anim->OnAnimate(kFrame);
    ++frame;
  }
  Goal(state, 0.5);
}
BENCHMARK(BM_Animator60Rigs)->Unit(benchmark::kMillisecond);

}  // namespace
