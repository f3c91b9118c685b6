// One frame of level play's actors: seven chickens walking between the level's edge triggers,
// an egg in flight and a screen covered by all 24 splats, on the headless engine with physics.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineSetup.h"
#include "game/actors/ActorTemplates.h"
#include "game/actors/Egg.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"
#include "game/setup/GameManagerBuilder.h"
#include "tests/support/TempDir.h"

namespace {

using engine::GameObject;

// Owns everything one benchmark run needs. Members are destroyed in reverse order, so the services
// go before the engine, and the folder holding prefs.db goes last. The splats and enemies pointers
// are not owned; Build fills them in.
struct ActorsScene {
    engine::testing::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::EngineServices> services;
    game::Splats* splats = nullptr;
    std::vector<game::Enemy*> enemies;

    ActorsScene() {
        engine::Debug::SetDevelopmentBuild(false);
        // A fixed seed starts each run from the same random sequence, so timings can be compared.
        engine::Random::InitState(7);
        engine = std::make_unique<engine::Engine>();
        engine::InstallStandardSystems(*engine);
        services = std::make_unique<engine::EngineServices>();
        services->LoadSounds();
        std::string error;
        services->OpenPreferences((dir / "prefs.db").string(), error);
        // The builder captures this, so the scene must not be loaded again once this struct is
        // gone.
        engine::SceneManager::Register("ActorsBench", [this](engine::Scene& s) { Build(s); });
        engine->scenes().LoadNow("ActorsBench");
        // These frames run in the constructor, so first-frame work stays out of the measured loop.
        for (int i = 0; i < 5; ++i) engine->Frame(1.0 / 60.0);
        // Every place is taken: the 24 splats show and the next throw finds none.
        for (GameObject* p : splats->splatPositions) p->GetComponent<engine::SpriteRenderer>()->color.a = 1.0f;
        splats->availableSplatPositions.clear();
    }

    void Build(engine::Scene& s) {
        game::AddGameManager(s);
        for (float x : {-20.0f, 20.0f}) {
            auto& wall = s.CreateObject("Wall");
            wall.transform().SetPosition({x, 0, 0});
            auto& box = wall.AddComponent<engine::BoxCollider2D>();
            // With x at -20 and 20, the inner faces stand at -19.9 and 19.9, outside the chickens'
            // starting places.
            box.size = {0.2f, 40};
            box.isTrigger = true;
        }
        auto& cam = s.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        splats = &game::CreateSplatsOn(cam);
        auto kinds = game::EnemyKindConfig::LoadAllOrDie();
        for (int i = 0; i < 7; ++i) {
            // Kinds repeat when there are fewer than seven: with three, chicken 4 gets kind 1. The
            // list must not be empty, or the remainder has no value.
            const auto& kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
            GameObject& t = game::CreateEnemyTemplate(s, kind);
            // Starting places run from x = -15 to 9 in steps of 4. Only the copy is switched on
            // and kept in enemies, not its template.
            GameObject& e = engine::Object::Instantiate(t, {-15.0f + 4.0f * static_cast<float>(i), -3.0f, 0}, {});
            e.SetActive(true);
            enemies.push_back(e.GetComponent<game::Enemy>());
        }
    }

    /// Keeps one egg in the air, as during play.
    void KeepEggFlying() {
        for (const game::Egg* egg : splats->throwingEggs)
            if (!egg->completed) return;
        // Reached when the list is empty or each egg in it has completed. The target is passed
        // directly, so the throw doesn't depend on the emptied list of available places.
        splats->EggSplat(enemies.front()->transform().position(), *splats->splatPositions.front());
    }
};

// Building the scene is not timed, but KeepEggFlying is, so a new throw now and then counts
// towards the frame. The step is a fixed 1/60 s of game time, however long the frame really takes.
void BM_ActorsFrame(benchmark::State& state) {
    ActorsScene scene;
    for (auto _ : state) {
        scene.KeepEggFlying();
        scene.engine->Frame(1.0 / 60.0);
    }
    // Counts the list's entries after the last frame, completed or not.
    state.counters["eggs"] = static_cast<double>(scene.splats->throwingEggs.size());
}
BENCHMARK(BM_ActorsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
