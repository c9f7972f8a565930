// 10,000 live particles in 40 looping emitters of 250 (smoke-like: rate, gravity, drag, colour and
// size keys): the update of one frame, and the CPU side of drawing them (filling the instances,
// uploading them and issuing one instanced draw per emitter). The draw runs in a real GL context
// (an offscreen SDL window when there is no display) and waits for the GPU outside the timing;
// without GL it reports itself skipped. Both report the calling thread's CPU time.

#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/fx/GlParticlePass.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystems.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/PrefStore.h"

namespace {

constexpr int kEmitters = 40;
constexpr int kPerEmitter = 250;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Field {
  std::unique_ptr<eng::Engine> engine;
  std::vector<eng::ParticleSystem*> emitters;

  Field() {
    eng::EngineOptions o;
    o.assetsDir = std::filesystem::temp_directory_path();
    o.dataDir = std::filesystem::temp_directory_path() / "skyline-bench";
    engine = std::make_unique<eng::Engine>(o, eng::RegisterPlatformTypes, eng::PrefStore::InMemory());
    eng::InstallFx(*engine);
    auto* cam = engine->world().CreateObject("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    cam->transform().setPosition({0.f, 8.f, -40.f});
    cam->transform().setEulerAngles({10.f, 0.f, 0.f});
    for (int i = 0; i < kEmitters; ++i) {
      auto* go = engine->world().CreateObject("Smoke" + std::to_string(i));
      go->transform().setPosition({static_cast<float>(i % 8) * 5.f - 17.5f, 0.f, static_cast<float>(i / 8) * 5.f});
      auto* ps = go->AddComponent<eng::ParticleSystem>();
      ps->looping = true;
      ps->maxParticles = kPerEmitter;
      ps->rateOverTime = 400.f;  // more than the cap, so the count stays at 250
      ps->startLifetime = {1.f, 2.f};
      ps->startSpeed = {0.5f, 1.5f};
      ps->gravity = {0.f, 1.2f, 0.f};
      ps->drag = 0.5f;
      ps->colorOverLifetime = {{1.f, 1.f, 1.f, 0.8f}, {1.f, 1.f, 1.f, 0.5f}, {1.f, 1.f, 1.f, 0.f}};
      ps->sizeOverLifetime = {0.5f, 1.6f, 2.4f};
      emitters.push_back(ps);
    }
    for (int i = 0; i < 60; ++i) Step();
  }
  void Step() {
    for (auto* ps : emitters) ps->Simulate(1.f / 60.f);
  }
  int Live() const { return engine->GetSystem<eng::ParticleSystems>()->particleCount(); }
};

void BM_Particles10kUpdate(benchmark::State& state) {
  Field field;
  double cpu = 0.0;
  for (auto _ : state) {
    const double t0 = ThreadCpuSeconds();
    field.Step();
    cpu += ThreadCpuSeconds() - t0;
  }
  state.counters["live_particles"] = field.Live();
  state.counters["update_cpu_ms"] = cpu * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Particles10kUpdate)->Unit(benchmark::kMillisecond);

void BM_Particles10kDrawCpu(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string why;
  auto window = eng::SdlWindow::Open("ParticleBench", 1280, 720, why);
  if (!window) {
    state.SkipWithError(("no GL context: " + why).c_str());
    return;
  }
  Field field;
  field.engine->input().SetScreenSize(1280, 720);
  auto& render = static_cast<eng::RenderSystem&>(field.engine->AddSystem(std::make_unique<eng::RenderSystem>(*field.engine)));
  render.SetWindow(window.get());
  eng::GlParticlePass pass(*field.engine->GetSystem<eng::ParticleSystems>());
  const eng::Camera& camera = *eng::Camera::main(field.engine->world());
  const glm::mat4 vp = camera.projectionMatrix() * camera.worldToCameraMatrix();
  field.engine->Frame(1.f / 60.f);  // GL comes up on the first frame
  int calls = pass.Draw(camera, vp);
  render.WaitForGpu();
  double cpu = 0.0, fill = 0.0;
  std::vector<eng::ParticleInstance> instances;
  for (auto _ : state) {
    field.Step();
    const double t0 = ThreadCpuSeconds();
    calls = pass.Draw(camera, vp);
    const double t1 = ThreadCpuSeconds();
    // The pass's own share: the instance fill it does before each upload.
    for (const auto* ps : field.emitters) {
      instances.clear();
      ps->AppendInstances(instances);
    }
    fill += ThreadCpuSeconds() - t1;
    cpu += t1 - t0;
    render.WaitForGpu();
  }
  pass.ReleaseGpu();
  render.SetWindow(nullptr);
  state.counters["live_particles"] = field.Live();
  state.counters["draw_calls"] = calls;
  state.counters["draw_cpu_ms"] = cpu * 1e3 / static_cast<double>(state.iterations());
  state.counters["fill_cpu_ms"] = fill * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Particles10kDrawCpu)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
