// Frame cost of the headless engine: N active objects, each with a sprite, a box collider
// and one component that moves it every frame; and the cost of many pending timed calls
// and suspended routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/headless/EngineSetup.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

class Drifter final : public engine::ComponentOf<Drifter> {
public:
    float speed = 1;
    void Update() override {
        auto p = transform().position();
        p.x += speed * engine::Time::deltaTime();
        if (p.x > 20) p.x = -20;
        transform().SetPosition(p);
    }
};

class Idle final : public engine::ComponentOf<Idle> {};

void BuildObjects(engine::Scene& scene, int count) {
    auto sprite = engine::SpriteLibrary::Load("art/chickens/basic_walk1");
    for (int i = 0; i < count; ++i) {
        auto& o = scene.CreateObject("Chicken");
        o.transform().SetPosition({engine::Random::Range(-20.0f, 20.0f), engine::Random::Range(-5.0f, 5.0f), 0});
        auto& sr = o.AddComponent<engine::SpriteRenderer>();
        sr.sprite = sprite;
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        body.gravityScale = 0;
        o.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        o.AddComponent<Drifter>().speed = engine::Random::Range(0.5f, 2.0f);
    }
}

void BM_FrameWithObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::InstallStandardSystems(engine);
    engine::SceneManager::Register("Bench", [count](engine::Scene& s) { BuildObjects(s, count); });
    engine.scenes().LoadNow("Bench");
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FramePendingCallsAndRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::SceneManager::Register("Bench", [](engine::Scene& s) { s.CreateObject("Timers").AddComponent<Idle>(); });
    engine.scenes().LoadNow("Bench");
    auto* owner = engine::SceneManager::activeScene().objects().front()->GetComponent<Idle>();
    for (int i = 0; i < count / 2; ++i) {
        owner->InvokeRepeating("Tick" + std::to_string(i), [] {}, 1000.0f + i, 5.0f);
        owner->StartCoroutine([]() -> engine::Routine { co_await engine::WaitForSeconds(1e6f); }());
    }
    for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_FramePendingCallsAndRoutines)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
