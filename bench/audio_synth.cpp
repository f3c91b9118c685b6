// Start-up cost of the game's sounds: every clip of resources/sounds.json synthesised and
// levelled, as the game does it (all cores) and clip by clip on one core.
//
//   bench_audio_synth                      the benchmarks
//   bench_audio_synth --wav-dir /tmp/wav   instead writes every clip as a WAV file to listen to, its
//                                          spectrogram, one sheet of them all and the levels table
//                                          (the same as coopshot --sound-sheet)
#include <cstring>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/SoundSheet.h"
#include "engine/device/sdl/SheetPng.h"

namespace {

const std::string soundsFile = std::string(COOPSHOT_SOURCE_RESOURCES) + "/sounds.json";

nlohmann::json Recipes() {
    std::ifstream in(soundsFile);
    return nlohmann::json::parse(in)["clips"];
}

void BM_LoadAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioLibrary library;
        const std::string error = library.Load(soundsFile);
        if (!error.empty()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(library.Find("music_menu"));
    }
}
BENCHMARK(BM_LoadAllSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesiseOneCore(benchmark::State& state) {
    const nlohmann::json recipes = Recipes();
    engine::AudioLibrary library;
    if (std::string error = library.Load(soundsFile); !error.empty()) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        std::size_t samples = 0;
        for (auto it = recipes.begin(); it != recipes.end(); ++it)
            samples += engine::AudioLibrary::Render(it.key(), *it, library.mix()).clip.samples.size();
        state.counters["samples"] = static_cast<double>(samples);
    }
}
BENCHMARK(BM_SynthesiseOneCore)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffectsOnly(benchmark::State& state) {
    const nlohmann::json recipes = Recipes();
    engine::AudioLibrary library;
    if (std::string error = library.Load(soundsFile); !error.empty()) state.SkipWithError(error.c_str());
    for (auto _ : state)
        for (auto it = recipes.begin(); it != recipes.end(); ++it)
            if (!it->contains("tracks"))
                benchmark::DoNotOptimize(engine::AudioLibrary::Render(it.key(), *it, library.mix()));
}
BENCHMARK(BM_SynthesiseEffectsOnly)->Unit(benchmark::kMillisecond);

// What levelling costs at start-up: measuring a long music loop going round (K-weighting, gating
// and the four-times oversampled true peak).
void BM_MeasureMusicLoop(benchmark::State& state) {
    engine::AudioLibrary library;
    if (std::string error = library.Load(soundsFile); !error.empty()) state.SkipWithError(error.c_str());
    const engine::AudioClip* clip = library.Find("music_menu");
    if (!clip) return;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Loudness::Measure(clip->samples, clip->sampleRate, true));
}
BENCHMARK(BM_MeasureMusicLoop)->Unit(benchmark::kMillisecond);

int DumpWavs(const char* dir) {
    engine::AudioLibrary library;
    if (std::string error = library.Load(soundsFile); !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    std::string table;
    if (std::string error = engine::SoundSheet::Write(library, dir, engine::sdl::SaveSheetPng, &table);
        !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    fmt::print("{}", table);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--wav-dir") == 0) return DumpWavs(argv[i + 1]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
