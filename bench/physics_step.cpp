// One fixed step of the level's physics: walking enemies on the ground between two edge triggers,
// on a layer that ignores itself (they walk through each other), each setting its velocity every
// step as the enemies do. Bodies that sleep would make the step look cheap, so the benchmark
// stops with an error unless every enemy is awake.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ContactHandler.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
using namespace engine;

constexpr int kEnemyLayer = 8;
constexpr int kWallLayer = 9;

class Walker final : public ComponentOf<Walker>, public ContactHandler {
public:
    float speed = 2;
    Rigidbody2D* rb = nullptr;
    void Start() override { rb = gameObject().GetComponent<Rigidbody2D>(); }
    void FixedUpdate() override { rb->SetVelocity({speed, rb->velocity().y}); }
    void OnTriggerEnter2D(Collider2D&) override {
        speed = -speed;
        Vector3 s = transform().localScale();
        transform().SetLocalScale({-s.x, s.y, s.z});
    }
};

GameObject& Box(Scene& s, const std::string& name, Vector2 at, Vector2 size, bool trigger, int layer) {
    GameObject& o = s.CreateObject(name);
    o.layer = layer;
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

void BuildLevel(Scene& s, int enemies, bool flying) {
    Box(s, "Ground", {0, -4.5f}, {40, 1}, false, 0);
    Box(s, "WallLeft", {-13, 0}, {1, 20}, true, kWallLayer);
    Box(s, "WallRight", {13, 0}, {1, 20}, true, kWallLayer);
    for (int i = 0; i < enemies; ++i) {
        GameObject& e =
            Box(s, "Enemy",
                {-12 + 24.0f * static_cast<float>(i % 97) / 97.0f, flying ? 1.0f + static_cast<float>(i % 5) : -3.4f},
                {0.8f, 1.0f}, false, kEnemyLayer);
        e.tag = "Enemy";
        auto& rb = e.AddComponent<Rigidbody2D>();
        rb.gravityScale = flying ? 0 : 10;
        rb.freezeRotation = true;
        e.AddComponent<Walker>().speed = (i % 2 ? 1.0f : -1.0f) * (1.0f + static_cast<float>(i % 7) * 0.3f);
    }
}

void FixedStep(benchmark::State& state, bool flying) {
    const int enemies = static_cast<int>(state.range(0));
    Engine engine;
    auto& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    SceneManager::Register("Level", [&](Scene& s) { BuildLevel(s, enemies, flying); });
    engine.scenes().LoadNow("Level");
    for (int i = 0; i < 100; ++i) engine.Frame(Time::fixedDeltaTime());  // land and start walking
    if (physics.awakeBodyCount() < enemies) {
        state.SkipWithError("enemies fell asleep: the step would not be measured");
        return;
    }
    for (auto _ : state) engine.Frame(Time::fixedDeltaTime());  // exactly one fixed step each
    state.counters["awake"] = physics.awakeBodyCount();
    state.SetItemsProcessed(state.iterations() * enemies);
}

void BM_FixedStepWalkingEnemies(benchmark::State& state) { FixedStep(state, false); }
void BM_FixedStepFlyingEnemies(benchmark::State& state) { FixedStep(state, true); }

BENCHMARK(BM_FixedStepWalkingEnemies)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStepFlyingEnemies)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
