/*
 * Measures what an integer read from PrefStore costs next to a plain unordered_map lookup, and how
 * long a write to a store on disk takes. The read benchmarks share a fixture that loads the same
 * keys and values into both containers, then walk the keys in order. Two of them time each
 * container alone, and a third alternates the two and reports their ratio. The write benchmark
 * times every set on its own and reports percentiles.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/PrefStore.h"

namespace {

// About 200 keys shaped like the ones the game reads every frame.
std::vector<std::string> RealisticKeys() {
  std::vector<std::string> keys = {"TotalScore",  "HighScore", "BestTime",     "Coins",       "Gems",
                                   "MusicVolume", "SfxVolume", "Difficulty",   "InvertY",     "Language",
                                   "LastLevel",   "PlayTime",  "TutorialDone", "CameraShake", "Brightness"};
  for (int p = 1; p <= 4; ++p) {
    for (int h = 1; h <= 8; ++h) keys.push_back("Player" + std::to_string(p) + "Hats" + std::to_string(h));
    keys.push_back("Player" + std::to_string(p) + "Lives");
    keys.push_back("Player" + std::to_string(p) + "Skin");
  }
  for (int l = 1; l <= 40; ++l) {
    keys.push_back("Level" + std::to_string(l) + "Stars");
    keys.push_back("Level" + std::to_string(l) + "BestTime");
  }
  for (int a = 1; a <= 65; ++a) keys.push_back("Achievement" + std::to_string(a) + "Unlocked");
  return keys;
}

// Each key's value is its index in keys, in both containers. The member initialisers run before
// the constructor body, so the key list is ready when the loop fills them.
struct ReadFixture {
  std::vector<std::string> keys = RealisticKeys();
  std::unordered_map<std::string, int> map;
  std::unique_ptr<eng::PrefStore> store = eng::PrefStore::InMemory();

  ReadFixture() {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      map.emplace(keys[i], static_cast<int>(i));
      store->SetInt(keys[i], static_cast<int>(i));
    }
  }
};

// Uses find because operator[] would insert missing keys and does not compile on a const map; an
// absent key reads as 0.
int MapGet(const std::unordered_map<std::string, int>& map, const std::string& key) {
  const auto it = map.find(key);
  return it != map.end() ? it->second : 0;
}

void BM_HashMapGetInt(benchmark::State& state) {
  const ReadFixture f;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MapGet(f.map, f.keys[i]));
    // Wrapping with a compare keeps a division out of the timed loop.
    if (++i == f.keys.size()) i = 0;
  }
}
BENCHMARK(BM_HashMapGetInt);

void BM_PrefStoreGetInt(benchmark::State& state) {
  const ReadFixture f;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.store->GetInt(f.keys[i]));
    if (++i == f.keys.size()) i = 0;
  }
}
BENCHMARK(BM_PrefStoreGetInt);

// Nanoseconds per call of `get` over all keys, best of the rounds run so far.
template <typename Get>
double TimePerLookup(const std::vector<std::string>& keys, Get&& get) {
  // 200 passes over 200 keys put 40,000 lookups between two clock reads, so the cost of reading
  // the clock hardly shows. A round of 4 ms comes to 100 ns per lookup.
  constexpr int kPasses = 200;
  long sum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const auto& key : keys) sum += get(key);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // Using the sum keeps the compiler from dropping the lookups as dead code.
  benchmark::DoNotOptimize(sum);
  return std::chrono::duration<double, std::nano>(elapsed).count() / (kPasses * static_cast<double>(keys.size()));
}

// Both loops timed in the same run, alternating, so the ratio is not skewed by
// frequency scaling or another process between two separate benchmarks.
void BM_PrefStoreGetIntRatio(benchmark::State& state) {
  const ReadFixture f;
  // Infinity lets the first round set both minimums. The fastest round is kept because
  // interference only adds time.
  double bestMap = std::numeric_limits<double>::infinity();
  double bestStore = bestMap;
  for (auto _ : state) {
    bestMap = std::min(bestMap, TimePerLookup(f.keys, [&](const std::string& k) { return MapGet(f.map, k); }));
    bestStore = std::min(bestStore, TimePerLookup(f.keys, [&](const std::string& k) { return f.store->GetInt(k); }));
  }
  state.counters["map_ns"] = bestMap;
  state.counters["store_ns"] = bestStore;
  state.counters["ratio"] = bestStore / bestMap;
}
BENCHMARK(BM_PrefStoreGetIntRatio)->Iterations(50)->Unit(benchmark::kMillisecond);

// Each set is a committed SQLite transaction appended to the WAL.
void BM_PrefStoreDurableSetInt(benchmark::State& state) {
  namespace fs = std::filesystem;
  // The process id keeps concurrent runs apart, and the removal gives each call of this function
  // an empty store.
  const fs::path dir = fs::temp_directory_path() / ("prefstore-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::vector<std::string> keys = RealisticKeys();
  std::vector<double> samplesUs;
  {
    // The inner scope destroys the store before its directory is removed.
    eng::PrefStore store(dir / "prefs.db");
    std::size_t i = 0;
    int value = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      // Incrementing value means no set repeats what its key already holds.
      store.SetInt(keys[i], ++value);
      samplesUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      if (++i == keys.size()) i = 0;
    }
  }
  fs::remove_all(dir);
  std::sort(samplesUs.begin(), samplesUs.end());
  if (!samplesUs.empty()) {
    state.counters["p50_us"] = samplesUs[samplesUs.size() / 2];
    // For 1,000 sorted samples the indices are 500 and 990; size * 99 / 100 stays below size for
    // any non-empty run.
    state.counters["p99_us"] = samplesUs[samplesUs.size() * 99 / 100];
  }
}
// Real time counts the waits on the disk, which CPU time would leave out.
BENCHMARK(BM_PrefStoreDurableSetInt)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
