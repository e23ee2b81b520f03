// One frame of saved-progress writes: ten keys set, then the end-of-frame
// commit with a full sync. Goal: commit_us at most 1000 (1 ms) per frame.
//
// The store lives in a fresh directory under the system temp directory
// ($TMPDIR when set); point TMPDIR at a real disk, not a RAM file system,
// or the sync costs nothing and the number means nothing.
//
//   bench_store --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/engine/store/sqlite_store.hpp"

namespace {

namespace fs = std::filesystem;

void BM_FrameOfTenWritesThenCommit(benchmark::State& state) {
  std::string dir = (fs::temp_directory_path() / "bench-store-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("cannot make a temp directory");
    return;
  }
  double commit_us = 0;
  {
    engine::StoreOpenResult opened = engine::SqliteStore::open(dir);
    if (!opened.store) {
      state.SkipWithError(opened.error.c_str());
      return;
    }
    engine::SqliteStore& store = *opened.store;
    const std::array<std::string, 10> keys = {"Level",       "weapon", "weapon0",
                                              "Ammo0",       "Coins",  "TotalKills",
                                              "Enemykilled", "reward", "PreviousEnvironment",
                                              "Sound"};
    int32_t frame = 0;
    for (auto _ : state) {
      // A new value every frame, so no write is skipped as unchanged.
      ++frame;
      for (const std::string& key : keys) store.set_int(key, frame);
      const auto start = std::chrono::steady_clock::now();
      store.commit();
      const auto end = std::chrono::steady_clock::now();
      commit_us += std::chrono::duration<double, std::micro>(end - start).count();
      if (store.pending_writes() != 0) {
        state.SkipWithError("commit failed");
        break;
      }
    }
  }
  state.counters["commit_us"] = benchmark::Counter(commit_us, benchmark::Counter::kAvgIterations);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_FrameOfTenWritesThenCommit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
