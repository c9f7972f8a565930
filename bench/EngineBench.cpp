// Engine overhead per frame: many idle behaviours, and many pending scheduled calls.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/store/PrefStore.h"

namespace {

// Has a frame tick, so the engine must visit it every frame; does nothing in it.
class IdleTicker : public eng::Behaviour {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
  void Later() {}
  static void Describe(eng::ClassBuilder<IdleTicker>& c) { c.Method("Later", &IdleTicker::Later); }
};

// No ticks at all: should cost nothing per frame.
class Passive : public eng::Behaviour {
 public:
  void Later() {}
  // Invoke and InvokeRepeating below pass the string "Later", so the name registered here has to
  // match it.
  static void Describe(eng::ClassBuilder<Passive>& c) { c.Method("Later", &Passive::Later); }
};

std::unique_ptr<eng::Engine> MakeEngine() {
  eng::EngineOptions o;
  o.assetsDir = std::filesystem::temp_directory_path();
  return std::make_unique<eng::Engine>(
      o,
      [](eng::TypeRegistry& r) {
        r.Add<IdleTicker>("IdleTicker");
        r.Add<Passive>("Passive");
      },
      eng::PrefStore::InMemory());
}

// Creates objects B0, B1 and so on, each carrying one T, and returns raw pointers to those
// components. The objects live in the engine's world, so the pointers must not outlast the engine.
template <class T>
std::vector<T*> Populate(eng::Engine& e, int count) {
  std::vector<T*> out;
  for (int i = 0; i < count; ++i) out.push_back(e.world().CreateObject("B" + std::to_string(i))->AddComponent<T>());
  e.Frame(1.f / 60.f);  // set-ups run once, outside the measurement
  return out;
}

// The flags multiply count by the iterations, divide by the measured time and invert the result,
// giving seconds per behaviour per frame. With 10,000 behaviours and a 50 us frame that is 5 ns.
void PerBehaviour(benchmark::State& state, int count) {
  state.counters["per_behaviour"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameEmptyWorld(benchmark::State& state) {
  auto e = MakeEngine();
  for (auto _ : state) e->Frame(1.f / 60.f);
}
BENCHMARK(BM_FrameEmptyWorld);

void BM_FrameIdleBehaviours(benchmark::State& state) {
  auto e = MakeEngine();
  const int n = static_cast<int>(state.range(0));
  Populate<IdleTicker>(*e, n);
  for (auto _ : state) e->Frame(1.f / 60.f);
  PerBehaviour(state, n);
}
BENCHMARK(BM_FrameIdleBehaviours)->Arg(10000);

void BM_FramePassiveBehaviours(benchmark::State& state) {
  auto e = MakeEngine();
  const int n = static_cast<int>(state.range(0));
  Populate<Passive>(*e, n);
  for (auto _ : state) e->Frame(1.f / 60.f);
  PerBehaviour(state, n);
}
BENCHMARK(BM_FramePassiveBehaviours)->Arg(10000);

void BM_FramePendingInvokes(benchmark::State& state) {
  auto e = MakeEngine();
  const int n = static_cast<int>(state.range(0));
  // At 1/60 s a frame, a delay of 1e6 s takes about 60 million frames to fall due, so the queue
  // stays full while frames are timed. The pending counter below shows whether it did.
  for (Passive* t : Populate<Passive>(*e, n)) t->Invoke("Later", 1e6f);
  for (auto _ : state) e->Frame(1.f / 60.f);
  state.counters["pending"] = static_cast<double>(e->scheduler().pendingInvokes());
}
BENCHMARK(BM_FramePendingInvokes)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Calls falling due continuously: 10,000 repeating calls spread over one second.
void BM_FrameRepeatingInvokes(benchmark::State& state) {
  auto e = MakeEngine();
  const int n = static_cast<int>(state.range(0));
  int i = 0;
  // First delays run 0, 0.001 up to 0.999 s and then start over, so with 10,000 objects ten share
  // each delay. Repeating every second, about 167 calls fall due in each 1/60 s frame instead of
  // all in one.
  for (Passive* t : Populate<Passive>(*e, n)) t->InvokeRepeating("Later", (i++ % 1000) / 1000.f, 1.f);
  for (auto _ : state) e->Frame(1.f / 60.f);
}
BENCHMARK(BM_FrameRepeatingInvokes)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
