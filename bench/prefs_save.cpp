// Cost of writing the preferences to disk: the save after a level changes scores, settings
// and achievement counters, about 60 keys in all. Each save is one durable transaction,
// so this mostly measures the journal sync.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempDir.h"

namespace {

void BM_SaveChangedKeys(benchmark::State& state) {
    engine::testing::TempDir dir;
    engine::PreferencesStore store;
    if (!store.Open(dir / "coopshot.db").ok) {
        state.SkipWithError("cannot open the save file in the temp folder");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back(i % 2 ? "Level" + std::to_string(i) + "Score" : "Achievement" + std::to_string(i));
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < count; ++i) {
            if (i % 3 == 0)
                store.SetFloat(keys[i], static_cast<float>(round) * 0.5f);
            else
                store.SetInt(keys[i], round * 100 + i);
        }
        state.ResumeTiming();
        if (!store.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SaveChangedKeys)->Arg(60)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
