#pragma once
// A bare engine with the physics system and one scene built by the test. Each Step() is one
// frame of exactly one fixed step.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactHandler.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::testing {

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    std::function<void(Scene&)> build = [](Scene&) {};

    void Load(const std::string& name = "PhysicsTest") {
        SceneManager::Register(name, [this](Scene& s) { build(s); });
        engine.scenes().LoadNow(name);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Time::fixedDeltaTime());
    }
};

/// What a box in a test scene is made of.
struct BoxSpec {
    Vector2 position;
    Vector2 size{1, 1};
    bool trigger = false;
    std::optional<RigidbodyType2D> body;  // none: a static collider of its own
    float gravityScale = 0;
    int layer = 0;
    Vector2 velocity;
};

inline GameObject& AddBox(Scene& scene, const std::string& name, const BoxSpec& setup, Transform* parent = nullptr) {
    GameObject& o = parent ? scene.CreateObject(name, parent) : scene.CreateObject(name);
    o.layer = setup.layer;
    o.transform().SetPosition(setup.position);
    if (setup.body) {
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.bodyType = *setup.body;
        rb.gravityScale = setup.gravityScale;
        rb.SetVelocity(setup.velocity);
    }
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = setup.size;
    box.isTrigger = setup.trigger;
    return o;
}

/// Writes down every contact callback its object receives.
class ContactLog final : public ComponentOf<ContactLog>, public ContactHandler {
public:
    std::vector<Collider2D*> triggers;
    std::vector<Collision2D> collisions;
    std::function<void(Collider2D&)> onTrigger;

    void OnTriggerEnter2D(Collider2D& other) override {
        triggers.push_back(&other);
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter2D(const Collision2D& collision) override { collisions.push_back(collision); }
};

}  // namespace engine::testing
