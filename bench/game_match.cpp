// The two-player match, headless. BM_MatchFrame: one frame of play with a full field (seven
// chickens walking, an egg in flight over the splat overlay, all 24 splats shown), both
// players' crosshairs and HUDs live. BM_MatchPlayedByBot: a whole match played by the bot for
// both players (player 1 on keyboard and mouse, player 2 on a gamepad), from the connect panel
// to the result; arguments are the two accuracies in percent, the counters the match's length
// in game seconds and the winner's total.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench/SplatsFull.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Egg.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"
#include "game/autoplay/AutoplayDirector.h"
#include "game/core/GameManager.h"
#include "game/multiplayer/MatchDevices.h"
#include "game/multiplayer/MatchSceneBuilder.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "tests/support/Harness.h"

namespace {

void BM_MatchFrame(benchmark::State& state) {
    engine::Debug::SetDevelopmentBuild(false);
    engine::Random::InitState(11);
    game::MatchDevices::Forget();
    engine::testing::Harness h({.loadSounds = true, .persistentPrefs = false});
    h.Register("MultiplayerScene", game::BuildMultiplayerScene);
    h.LoadScene("MultiplayerScene");
    h.Frames(1);
    auto& mm = h.Find<game::MultiplayerLevelManager>();
    // Player 2 joins on a gamepad; player 1 aims with the mouse.
    engine::Joystick& pad = h.input().ConnectGamepad();
    h.Frames(1);
    pad.SetButton(engine::GamepadButton::A, true);
    pad.SetButton(engine::GamepadButton::A, false);
    h.RunUntil([&] { return mm.aimChoice.isChoosingControlMethod; }, 3);
    h.Click(mm.aimChoice.methodSlotsP1[0]->name);
    h.RunUntil([&] { return h.IsShown("StartButton"); }, 3);
    h.Click("StartButton");
    h.RunFor(7.0f);
    pad.SetAxis(engine::GamepadAxis::LeftX, 0.3f);  // player 2's crosshair on the move

    auto& splats = *mm.cameras.uiCamera->gameObject().GetComponent<game::Splats>();
    mm.tuning.enemyCount = 7;
    while (engine::FindObjectsOfType<game::Enemy>().size() < 7) mm.SpawnNextEnemy();
    bench::CoverEveryPlaceWithAnEggInFlight(splats);
    h.Frames(2);

    for (auto _ : state) h.Frames(1);
    state.counters["enemies"] = static_cast<double>(engine::FindObjectsOfType<game::Enemy>().size());
    state.counters["gameOver"] = mm.gameOver ? 1 : 0;
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_MatchPlayedByBot(benchmark::State& state) {
    engine::Debug::SetDevelopmentBuild(false);
    double seconds = 0, best = 0;
    for (auto _ : state) {
        engine::Random::InitState(1);
        game::MatchDevices::Forget();
        engine::testing::Harness h({.width = 1280, .height = 720, .loadSounds = true, .persistentPrefs = false});
        game::AutoplayDirector::Install({.accuracy = static_cast<float>(state.range(0)) / 100.0f,
                                         .accuracyP2 = static_cast<float>(state.range(1)) / 100.0f,
                                         .reportResult = false});
        h.Register("MultiplayerScene", game::BuildMultiplayerScene);
        h.LoadScene("MultiplayerScene");
        h.Frames(1);
        auto& mm = h.Find<game::MultiplayerLevelManager>();
        h.RunUntil([&] { return mm.tally.gameOverLoaded; }, 900);
        seconds = mm.clock.elapsed;
        best = std::max(mm.tally.totalScoreP1, mm.tally.totalScoreP2);
    }
    state.counters["gameSeconds"] = seconds;
    state.counters["winnerTotal"] = best;
}
BENCHMARK(BM_MatchPlayedByBot)->Args({100, 10})->Args({10, 100})->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
