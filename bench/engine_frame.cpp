// Frame cost of the headless engine: N active objects, each with a sprite, a box collider
// and one component that moves it every frame; and the cost of many pending timed calls
// and suspended routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineSetup.h"

namespace {

// Walks like an enemy: a velocity on its body, and a check each frame for the end of the field.
class Drifter final : public engine::ComponentOf<Drifter> {
public:
    float speed = 1;
    float wrap = 20;
    engine::Rigidbody2D* body = nullptr;
    void Start() override {
        body = gameObject().GetComponent<engine::Rigidbody2D>();
        body->SetVelocity({speed, 0});
    }
    void Update() override {
        auto p = transform().position();
        if (p.x > wrap) {
            p.x = -wrap;
            transform().SetPosition(p);
        }
    }
};

class Idle final : public engine::ComponentOf<Idle> {};

// Chickens share a layer that does not collide with itself, as the level's enemies do, and
// the field grows with their number so the density (and the work per object) stays the same.
constexpr int kChickenLayer = 8;

// A still chicken whose component works every frame (a blink timer), on a static collider:
// the engine's own cost per object, with the physics world holding but not moving them.
class Blinker final : public engine::ComponentOf<Blinker> {
public:
    float phase = 0;
    engine::SpriteRenderer* sprite = nullptr;
    void Start() override { sprite = gameObject().GetComponent<engine::SpriteRenderer>(); }
    void Update() override {
        phase += engine::Time::deltaTime();
        if (phase > 3) phase -= 3;
        sprite->color.a = phase < 0.1f ? 0.5f : 1.0f;
    }
};

void BuildStillObjects(engine::Scene& scene, int count) {
    auto sprite = engine::SpriteLibrary::Load("art/chickens/basic_walk1");
    const float halfWidth = 20.0f * static_cast<float>(count) / 100.0f;
    for (int i = 0; i < count; ++i) {
        auto& o = scene.CreateObject("Chicken");
        o.transform().SetPosition(
            {engine::Random::Range(-halfWidth, halfWidth), engine::Random::Range(-5.0f, 5.0f), 0});
        o.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        o.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        o.AddComponent<Blinker>().phase = engine::Random::Range(0.0f, 3.0f);
    }
}

void BuildObjects(engine::Scene& scene, int count) {
    engine::Physics2D::IgnoreLayerCollision(kChickenLayer, kChickenLayer);
    auto sprite = engine::SpriteLibrary::Load("art/chickens/basic_walk1");
    const float halfWidth = 20.0f * static_cast<float>(count) / 100.0f;
    for (int i = 0; i < count; ++i) {
        auto& o = scene.CreateObject("Chicken");
        o.layer = kChickenLayer;
        o.transform().SetPosition(
            {engine::Random::Range(-halfWidth, halfWidth), engine::Random::Range(-5.0f, 5.0f), 0});
        auto& sr = o.AddComponent<engine::SpriteRenderer>();
        sr.sprite = sprite;
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        body.gravityScale = 0;
        o.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        auto& d = o.AddComponent<Drifter>();
        d.speed = engine::Random::Range(0.5f, 2.0f);
        d.wrap = halfWidth;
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

void BM_FrameWithStillObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::InstallStandardSystems(engine);
    engine::SceneManager::Register("Bench", [count](engine::Scene& s) { BuildStillObjects(s, count); });
    engine.scenes().LoadNow("Bench");
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithStillObjects)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FramePendingCallsAndRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::SceneManager::Register("Bench", [](engine::Scene& s) { s.CreateObject("Timers").AddComponent<Idle>(); });
    engine.scenes().LoadNow("Bench");
    auto* owner = engine::SceneManager::activeScene().objects().front()->GetComponent<Idle>();
    for (int i = 0; i < count / 2; ++i) {
        owner->InvokeRepeating(
            "Tick" + std::to_string(i), [] {}, 1000.0f + static_cast<float>(i), 5.0f);
        owner->StartCoroutine([]() -> engine::Routine { co_await engine::WaitForSeconds(1e6f); }());
    }
    for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_FramePendingCallsAndRoutines)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
