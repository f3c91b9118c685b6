/*
 * Runs a looping display from a small pool of bursts that is built once and reused. Play arms it
 * and builds the pool, and Update then sends a rocket from an idle slot whenever the launch time
 * comes. A slot goes from rising to bursting to idle, and its two flags decide which step moves
 * it. Sprites are never destroyed here; idle ones are hidden with zero alpha.
 */
#include "game/ui/CompletedSceneFireworks.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PlayerOptions.h"

namespace game {
namespace {

using engine::Color;
using engine::Random;
using engine::Vector2;

constexpr float kRocketSpeed = 9.0f;
constexpr float kSparkGravity = -2.5f;
constexpr float kSparkLife = 1.4f;
constexpr float kSparkScale = 0.45f;
constexpr float kRocketScale = 0.3f;
// Reduced motion: bursts spread a third as far, glow softer and come half as often.
constexpr float kGentleSpread = 0.35f;
constexpr float kGentleAlpha = 0.6f;
constexpr float kGentleSpacing = 2.0f;

constexpr Color kColours[] = {{1.0f, 0.85f, 0.3f, 1},
                              {1.0f, 0.45f, 0.35f, 1},
                              {0.55f, 0.85f, 1.0f, 1},
                              {0.75f, 1.0f, 0.5f, 1},
                              {1.0f, 0.6f, 0.95f, 1}};

void Hide(engine::SpriteRenderer* r) {
    if (r) r->color.a = 0;
}

}  // namespace

engine::SpriteRenderer& CompletedSceneFireworks::MakeSprite(const char* name, float scale) {
    engine::GameObject& o = gameObject().scene().CreateObject(name, &transform());
    o.transform().SetLocalScale({scale, scale, 1});
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = sparkSprite;
    r.sortingOrder = sortingOrder;
    r.color.a = 0;
    return r;
}

void CompletedSceneFireworks::MakeSlots() {
    bursts_.resize(kBurstSlots);
    for (Burst& b : bursts_) {
        b.rocket = &MakeSprite("Rocket", kRocketScale);
        for (int i = 0; i < kSparksPerBurst; ++i) b.sparks.push_back({&MakeSprite("Spark", kSparkScale), {}});
    }
}

void CompletedSceneFireworks::Play() {
    if (playing_) return;
    playing_ = true;
    // The option is read only here and can only switch gentle on, so a value already set by the
    // scene stays.
    gentle = gentle || PlayerOptions::reducedMotion();
    if (bursts_.empty()) MakeSlots();
    // Due at once, so the next Update launches the first rocket.
    nextLaunch_ = engine::Time::time();
}

void CompletedSceneFireworks::Update() {
    if (!playing_) return;
    const float dt = engine::Time::deltaTime();
    if (engine::Time::time() >= nextLaunch_) {
        for (Burst& b : bursts_) {
            // With every slot busy nothing is launched, yet the timer below is still drawn again.
            // A slot stays busy for about 2.2 to 2.6 seconds at the default heights: a climb of 7
            // to 11 units at speed 9, then 1.4 seconds of sparks.
            if (b.rising || b.bursting) continue;
            Launch(b);
            break;
        }
        const float spacing = gentle ? kGentleSpacing : 1.0f;
        nextLaunch_ = engine::Time::time() + spacing * Random::Range(minInterval, maxInterval);
    }
    for (Burst& b : bursts_) {
        if (b.rising) StepRocket(b, dt);
        // Tested after the rocket step, so a burst that has just exploded already moves its sparks
        // in this frame.
        if (b.bursting) StepSparks(b, dt);
    }
}

void CompletedSceneFireworks::Launch(Burst& b) {
    b.target = {Random::Range(minX, maxX), Random::Range(minBurstY, maxBurstY)};
    b.colour = kColours[Random::Range(0, static_cast<int>(std::size(kColours)))];
    b.rising = true;
    if (auto* r = b.rocket.get()) {
        r->transform().SetPosition({b.target.x, launchY, 0});
        r->color = {1, 0.95f, 0.8f, 1};
    }
}

void CompletedSceneFireworks::StepRocket(Burst& b, float dt) {
    auto* r = b.rocket.get();
    if (!r) {
        // Without its sprite the rocket can't climb, so the slot is freed with no burst.
        b.rising = false;
        return;
    }
    auto p = r->transform().position();
    p.y += kRocketSpeed * dt;
    r->transform().SetPosition(p);
    if (p.y >= b.target.y) Explode(b);
}

void CompletedSceneFireworks::Explode(Burst& b) {
    b.rising = false;
    b.bursting = true;
    b.age = 0;
    Hide(b.rocket.get());
    const float speed = Random::Range(2.5f, 4.0f) * (gentle ? kGentleSpread : 1.0f);
    for (std::size_t i = 0; i < b.sparks.size(); ++i) {
        // Spreads the sparks evenly over a full circle: 24 of them stand 15 degrees apart.
        const float angle = engine::Mathf::PI * 2 * static_cast<float>(i) / static_cast<float>(b.sparks.size());
        b.sparks[i].velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
        if (auto* r = b.sparks[i].renderer.get()) {
            // Starts at the exact target, not at the rocket, which may have overshot it by part of
            // a frame's climb.
            r->transform().SetPosition({b.target.x, b.target.y, 0});
            r->color = b.colour;
            if (gentle) r->color.a = kGentleAlpha;
        }
    }
}

void CompletedSceneFireworks::StepSparks(Burst& b, float dt) {
    b.age += dt;
    // Fades in a straight line: at 0.7 seconds alpha is 0.5, or 0.3 when gentle.
    const float alpha = std::max(0.0f, 1.0f - b.age / kSparkLife) * (gentle ? kGentleAlpha : 1.0f);
    for (Spark& s : b.sparks) {
        s.velocity.y += kSparkGravity * dt;
        if (auto* r = s.renderer.get()) {
            r->transform().Translate({s.velocity.x * dt, s.velocity.y * dt, 0});
            r->color.a = alpha;
        }
    }
    // The clamp above makes alpha exactly zero at the end, so the sparks are invisible before the
    // slot is reused.
    if (alpha <= 0) b.bursting = false;
}

}  // namespace game
