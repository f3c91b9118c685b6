// A whole single-player level played by the bot, headless, from the weapon choice screen to
// the result: scene load, every frame of play at 60 frames per second and the 14-second tally.
// Arguments: level, bot accuracy in percent. The counters give the level's length in game
// seconds and its total score, so a change of pace shows beside a change of speed.
#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/autoplay/AutoplayDirector.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSceneBuilder.h"
#include "tests/support/Harness.h"

namespace {

void BM_LevelPlayedByBot(benchmark::State& state) {
    engine::Debug::SetDevelopmentBuild(false);
    double seconds = 0, score = 0;
    for (auto _ : state) {
        engine::Random::InitState(7);
        engine::testing::Harness h({.width = 1280, .height = 720, .loadSounds = true, .persistentPrefs = false});
        game::AutoplayDirector::Install(
            {.accuracy = static_cast<float>(state.range(1)) / 100.0f, .reportResult = false});
        h.Register("LevelScene", game::BuildLevelScene);
        h.LoadScene("LevelScene");
        game::GameManager::instance->progress.SetLevel(static_cast<int>(state.range(0)));
        h.Frames(1);
        auto& lm = h.Find<game::LevelManager>();
        h.RunUntil([&] { return lm.tally.gameOverScoreCalculated; }, 900);
        seconds = lm.clock.elapsed;
        score = lm.tally.totalScore;
    }
    state.counters["gameSeconds"] = seconds;
    state.counters["totalScore"] = score;
}
BENCHMARK(BM_LevelPlayedByBot)
    ->Args({0, 100})
    ->Args({0, 10})
    ->Args({14, 100})
    ->Args({14, 60})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
