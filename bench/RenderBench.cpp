// UI hit testing over a full screen of elements, and what merging a city's static meshes saves:
// draw calls and frame time of the same 2,000 buildings drawn one by one and merged, in one run.
// The frame-time benchmark draws in a real GL context (an offscreen SDL window when there is no
// display) and waits for the GPU each frame; without GL it reports itself skipped.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "render/MeshCombinerEditor.h"

namespace {

std::unique_ptr<eng::Engine> MakeEngine() {
  eng::EngineOptions o;
  o.assetsDir = std::filesystem::temp_directory_path();
  o.dataDir = std::filesystem::temp_directory_path() / "skyline-bench";
  return std::make_unique<eng::Engine>(
      o,
      [](eng::TypeRegistry& r) {
        eng::RegisterPlatformTypes(r);
        r.Add<MeshCombinerEditor>("MeshCombinerEditor");
      },
      eng::PrefStore::InMemory());
}

// 500 raycast-target images: 50 panels of 10 buttons over a 1280x720 canvas, overlapping.
void BuildHud(eng::Engine& e) {
  auto* canvas = e.world().CreateObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  canvas->AddComponent<eng::RectTransform>();
  for (int p = 0; p < 50; ++p) {
    auto* panel = e.world().CreateObject("Panel" + std::to_string(p));
    panel->transform().SetParent(&canvas->transform());
    auto* prt = panel->AddComponent<eng::RectTransform>();
    prt->anchorMin = prt->anchorMax = prt->pivot = {0.f, 0.f};
    prt->setAnchoredPosition({static_cast<float>((p % 10) * 120), static_cast<float>((p / 10) * 140)});
    prt->sizeDelta = {160.f, 160.f};
    panel->AddComponent<eng::Image>();
    for (int b = 0; b < 9; ++b) {
      auto* button = e.world().CreateObject("Button" + std::to_string(p * 10 + b));
      button->transform().SetParent(&panel->transform());
      auto* rt = button->AddComponent<eng::RectTransform>();
      rt->anchorMin = rt->anchorMax = rt->pivot = {0.f, 0.f};
      rt->setAnchoredPosition({static_cast<float>((b % 3) * 50), static_cast<float>((b / 3) * 50)});
      rt->sizeDelta = {48.f, 48.f};
      button->AddComponent<eng::Image>();
    }
  }
}

// The topmost element under a finger as the frame's pointer events find it (after the frame's
// layout); with `layout`, as an automation query between frames does (RaycastTop lays out first).
void UiHitTest(benchmark::State& state, bool layout) {
  auto e = MakeEngine();
  eng::InstallUi(*e);
  e->input().SetScreenSize(1280, 720);
  BuildHud(*e);
  e->Frame(1.f / 60.f);
  auto* ui = e->GetSystem<eng::UiSystem>();
  int i = 0, hits = 0;
  for (auto _ : state) {
    const glm::vec2 p(static_cast<float>((i * 97) % 1280), static_cast<float>((i * 53) % 720));
    hits += (layout ? ui->RaycastTop(p) : ui->HitTest(p)) != nullptr;
    ++i;
  }
  state.counters["elements"] = 500;
  state.counters["hit_share"] = static_cast<double>(hits) / std::max(1, i);
}
void BM_UiHitTest500(benchmark::State& state) { UiHitTest(state, false); }
void BM_UiRaycastTopWithLayout500(benchmark::State& state) { UiHitTest(state, true); }
BENCHMARK(BM_UiHitTest500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRaycastTopWithLayout500)->Unit(benchmark::kMicrosecond);

// 2,000 buildings of one material on a 45 x 45 block grid; merged, they are the children of one
// MeshCombinerEditor, which switches their renderers off.
void BuildCity(eng::Engine& e, bool merge) {
  auto* city = e.world().CreateObject("City");
  if (merge) {
    city->AddComponent<eng::MeshFilter>();
    city->AddComponent<eng::MeshRenderer>()->color = {0.7f, 0.7f, 0.75f, 1.f};
  }
  const auto cube = eng::Mesh::Cube();
  for (int i = 0; i < 2000; ++i) {
    auto* b = e.world().CreateObject("Building" + std::to_string(i));
    b->transform().SetParent(&city->transform());
    const float height = 2.f + static_cast<float>((i * 37) % 11);
    b->transform().setLocalPosition(
        {static_cast<float>(i % 45) * 6.f - 135.f, height * 0.5f, static_cast<float>(i / 45) * 6.f - 135.f});
    b->transform().setLocalScale({4.f, height, 4.f});
    b->AddComponent<eng::MeshFilter>()->setSharedMesh(cube);
    b->AddComponent<eng::MeshRenderer>()->color = {0.7f, 0.7f, 0.75f, 1.f};
  }
  if (merge) city->AddComponent<MeshCombinerEditor>();
}

// One city in its own engine, drawn into the shared window, seen from above a street corner.
struct City {
  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;

  City(eng::SdlWindow& window, bool merge, bool shadows) : engine(MakeEngine()) {
    render = static_cast<eng::RenderSystem*>(&engine->AddSystem(std::make_unique<eng::RenderSystem>(*engine)));
    render->SetWindow(&window);
    auto& world = engine->world();
    auto* cam = world.CreateObject("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<eng::Camera>()->farClipPlane = 600.f;
    cam->transform().setPosition({0.f, 60.f, -170.f});
    cam->transform().setEulerAngles({25.f, 0.f, 0.f});
    auto* sun = world.CreateObject("Sun");
    sun->transform().setEulerAngles({50.f, -30.f, 0.f});
    sun->AddComponent<eng::Light>()->shadows = shadows;
    BuildCity(*engine, merge);
    engine->Frame(1.f / 60.f);  // set-ups (the merge) and the first upload, outside the timing
  }
  ~City() { render->SetWindow(nullptr); }  // GPU objects go while the context exists

  // Milliseconds per frame, waiting for the GPU each time.
  double TimedFrames(int frames) {
    render->WaitForGpu();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      engine->Frame(1.f / 60.f);
      render->WaitForGpu();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  }
};

// Arguments: window width, height, sun shadows (0/1). Both cities take turns, so load on the
// machine hits them alike.
void BM_CityFrameMergedVsSeparate(benchmark::State& state) {
  // No display: SDL's offscreen driver still gives a GL context.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string why;
  auto window =
      eng::SdlWindow::Open("RenderBench", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), why);
  if (!window) {
    state.SkipWithError(("no GL context: " + why).c_str());
    return;
  }
  const bool shadows = state.range(2) != 0;
  City separate(*window, false, shadows), merged(*window, true, shadows);
  double separateMs = 0, mergedMs = 0;
  int rounds = 0;
  for (auto _ : state) {
    separateMs += separate.TimedFrames(5);
    mergedMs += merged.TimedFrames(5);
    ++rounds;
  }
  const int separateCalls = separate.render->drawCalls(), mergedCalls = merged.render->drawCalls();
  state.counters["separate_draw_calls"] = separateCalls;
  state.counters["merged_draw_calls"] = mergedCalls;
  state.counters["draw_call_ratio"] = static_cast<double>(separateCalls) / std::max(1, mergedCalls);
  state.counters["separate_ms"] = separateMs / rounds;
  state.counters["merged_ms"] = mergedMs / rounds;
  state.counters["frame_time_ratio"] = separateMs / std::max(1e-9, mergedMs);
}
BENCHMARK(BM_CityFrameMergedVsSeparate)
    ->Args({1280, 720, 1})
    ->Args({640, 360, 0})
    ->Args({320, 180, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
