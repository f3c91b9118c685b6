// One headless frame of single-player level play: the level manager's frame step (input,
// clock, crate check), seven chickens walking between the edge triggers, an egg in flight and
// all 24 splats on the screen, on the real level scene.
#include <benchmark/benchmark.h>

#include "bench/SplatsFull.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Egg.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSceneBuilder.h"
#include "tests/support/Harness.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
    engine::Debug::SetDevelopmentBuild(false);
    engine::Random::InitState(11);
    engine::testing::Harness h({.loadSounds = true, .persistentPrefs = false});
    h.Register("LevelScene", game::BuildLevelScene);
    h.LoadScene("LevelScene");
    h.Frames(1);
    for (const char* w : {"Weapon0", "Weapon2", "Weapon5"}) h.Click(w);
    h.Click("StartButton");
    h.RunFor(7.0f);
    auto& lm = h.Find<game::LevelManager>();
    auto& splats = *engine::Camera::main()->gameObject().GetComponent<game::Splats>();

    // Seven chickens on the field (the level's full target) and no further throws: a throw now
    // would find no free place and end the level.
    lm.tuning.enemyCount = 7;
    while (engine::FindObjectsOfType<game::Enemy>().size() < 7) lm.SpawnNextEnemy(0);
    bench::CoverEveryPlaceWithAnEggInFlight(splats);
    h.Frames(2);

    for (auto _ : state) h.Frames(1);
    state.counters["enemies"] = static_cast<double>(engine::FindObjectsOfType<game::Enemy>().size());
    state.counters["gameOver"] = lm.gameOver ? 1 : 0;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
