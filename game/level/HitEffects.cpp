/*
 * Plays short hit effects from fixed pools of labels and sprites. ShowHit starts them: Launch
 * takes a particle for each spark, burst and feather, and the points go into a new label or a
 * recent one close by. Update then ages everything, moves and fades it, and hides what has run
 * out, which frees it for the next hit. Both entry points call EnsurePools first, so a hit may
 * arrive before the first Update.
 */
#include "game/level/HitEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerOptions.h"

namespace game {
namespace {

constexpr engine::Color kHitColour{1.0f, 1.0f, 1.0f, 1};
constexpr engine::Color kKillColour{1.0f, 0.8f, 0.1f, 1};
/// A hit that rings off armour: cold steel blue, for the number and the spark.
constexpr engine::Color kArmourColour{0.55f, 0.8f, 1.0f, 1};
/// The rim around every number: solid, so it reads over sky, grass and splats alike.
constexpr engine::Color kRimColour{0.08f, 0.05f, 0.03f, 1};
/// World units per second squared that pull the feathers down, and how fast they drift.
constexpr float kFeatherGravity = 5.0f;
constexpr float kFeatherSpeed = 3.2f;

// Null entries in the scene's lists are let through here.
void Hide(engine::Component* c) {
    if (c && c->gameObject().activeSelf()) c->gameObject().SetActive(false);
}

}  // namespace

// Runs once: sprites or labels added to the public lists afterwards never join the pools.
void HitEffects::EnsurePools() {
    if (built_) return;
    built_ = true;
    for (engine::Text* t : popups) {
        popups_.push_back({.label = t});
        Hide(t);
    }
    auto fill = [](std::vector<Particle>& pool, const std::vector<engine::SpriteRenderer*>& sprites) {
        for (engine::SpriteRenderer* s : sprites) {
            pool.push_back({.sprite = s});
            Hide(s);
        }
    };
    fill(sparks_, sparks);
    fill(bursts_, bursts);
    fill(feathers_, feathers);
}

// Gives the first idle particle, else the one furthest through its own life: 0.3 s of 0.45 (0.67)
// goes before 0.5 s of 1.0 (0.5). The pool must not be empty, which Launch checks; the 1e-3 floor
// keeps a zero life from dividing by zero.
HitEffects::Particle& HitEffects::Oldest(std::vector<Particle>& pool) {
    Particle* best = &pool.front();
    for (Particle& p : pool) {
        if (!p.on) return p;
        if (p.age / std::max(p.life, 1e-3f) > best->age / std::max(best->life, 1e-3f)) best = &p;
    }
    return *best;
}

void HitEffects::Launch(std::vector<Particle>& pool, engine::Vector3 at, engine::Vector3 velocity, float life,
                        float spin, float startScale, float grow) {
    if (pool.empty()) return;
    Particle& p = Oldest(pool);
    if (!p.sprite) return;
    // The whole record is replaced and only the sprite kept, so a particle taken in mid-flight
    // brings no old speed, spin or age along.
    p = {.sprite = p.sprite, .velocity = velocity, .age = 0, .life = life, .spin = spin, .grow = grow, .on = true};
    auto& t = p.sprite->transform();
    t.SetPosition({at.x, at.y, 0});
    t.SetLocalScale({startScale, startScale, 1});
    t.SetEulerAngles({0, 0, engine::Random::Range(0.0f, 360.0f)});
    p.sprite->color.a = 1;
    p.sprite->gameObject().SetActive(true);
}

void HitEffects::ShowHit(engine::Vector3 world, int points, bool kill, bool armoured) {
    EnsurePools();
    // Reduced motion: a small spark that does not swell, and no burst or flying feathers.
    const bool calm = PlayerOptions::reducedMotion();
    // In its 0.16 s a plain spark swells from 0.7 to about 1.18 (3.0 per second), a killing one
    // from 1.0 to 1.48.
    Launch(sparks_, world, {}, 0.16f, 0, kill ? 1.0f : 0.7f, calm ? 0.0f : 3.0f);
    // The spark just launched (age 0): plain, or cold off armour.
    for (Particle& p : sparks_)
        if (p.on && p.age == 0 && p.sprite) {
            // The kill wins over the armour: a killing shot has a white spark on an armoured kind
            // too.
            const engine::Color c = armoured && !kill ? kArmourColour : engine::Color::white();
            p.sprite->color = {c.r, c.g, c.b, p.sprite->color.a};
        }
    if (kill && !calm) {
        // Grows from 0.4 to about 1.84 in 0.45 s while turning 27 degrees.
        Launch(bursts_, world, {}, 0.45f, 60, 0.4f, 3.2f);
        for (int i = 0; i < featherCount; ++i) {
            // Mostly up and out, as if the chicken burst; gravity brings them down again.
            const float a = engine::Random::Range(0.15f, 2.99f);
            const float speed = kFeatherSpeed * engine::Random::Range(0.6f, 1.2f);
            Launch(feathers_, world, {std::cos(a) * speed, std::sin(a) * speed, 0}, engine::Random::Range(0.7f, 1.0f),
                   engine::Random::Range(-360.0f, 360.0f), engine::Random::Range(0.9f, 1.4f), 0);
        }
    }
    if (popups_.empty()) return;
    Popup* slot = nullptr;
    // Each merge sets the label's age back to 0 and moves it to the new hit, so time and distance
    // are measured from the latest hit. A long burst can keep one label growing well past
    // mergeSeconds.
    for (Popup& p : popups_)
        if (p.on && p.age < mergeSeconds && (p.world - world).magnitude() < mergeDistance) slot = &p;
    if (slot) {
        points += slot->points;
        // One kill in the sum keeps the label golden; the armour colour needs every hit in it to
        // be armoured.
        kill = kill || slot->kill;
        armoured = armoured && slot->armoured;
    } else {
        // With nothing to merge into, takes the first idle label, or the oldest when all are
        // rising.
        slot = &popups_.front();
        for (Popup& p : popups_) {
            if (!p.on) {
                slot = &p;
                break;
            }
            if (p.age > slot->age) slot = &p;
        }
    }
    *slot = {.label = slot->label,
             .world = world,
             .age = 0,
             .points = points,
             .kill = kill,
             .armoured = armoured,
             .on = true};
    engine::Text& label = *slot->label;
    label.SetText("+" + std::to_string(points));
    label.fontSize = kill ? killPopupFontSize : popupFontSize;
    label.color = kill ? kKillColour : armoured ? kArmourColour : kHitColour;
    label.bold = true;
    label.outline = true;
    label.shadow = true;
    label.effectColor = kRimColour;
    label.gameObject().SetActive(true);
    // A step of zero seconds places the label at once without ageing it; otherwise it would wait
    // for the next Update at the spot of its previous use.
    StepPopups(0);
}

void HitEffects::Update() {
    EnsurePools();
    const float dt = engine::Time::deltaTime();
    StepPopups(dt);
    StepParticles(sparks_, dt, 0);
    StepParticles(bursts_, dt, 0);
    StepParticles(feathers_, dt, kFeatherGravity);
}

// The place is worked out again from the world point at each step, which is what keeps a label on
// its spot while the camera moves. Without a main camera the labels are dropped.
void HitEffects::StepPopups(float dt) {
    const engine::Camera* cam = engine::Camera::main();
    for (Popup& p : popups_) {
        if (!p.on || !p.label) continue;
        p.age += dt;
        const float t = p.age / popupSeconds;
        if (t >= 1 || !cam) {
            p.on = false;
            Hide(p.label);
            continue;
        }
        // Eases out as it rises; fades over its last half.
        const float rise = popupRise * (1 - (1 - t) * (1 - t));
        const engine::Vector3 at = p.world + engine::Vector3{0, rise + (p.kill ? 0.35f : 0.2f), 0};
        const engine::Vector2 px = cam->WorldToScreenPoint(at).xy();
        auto* rt = p.label->gameObject().GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = p.label->gameObject().GetComponentInParent<engine::Canvas>();
        // Screen pixels become canvas units by this factor: pixel 960 at scale 2 is 480. The floor
        // avoids dividing by zero.
        const float scale = canvas ? std::max(canvas->ScaleFactor(), 1e-3f) : 1.0f;
        if (rt) {
            // Whole on the screen, however close to an edge the shot landed.
            const engine::Vector2 half = rt->sizeDelta * 0.5f;
            const float w = static_cast<float>(engine::Screen::width()) / scale;
            const float h = static_cast<float>(engine::Screen::height()) / scale;
            const engine::Vector2 at2 = px / scale;
            // Half the label's size is kept free at both edges: with a half width of 100 on a 1920
            // canvas, x stays within 100 and 1820. The inner max matters when the label is wider
            // than the screen, since std::clamp needs its upper bound not below the lower.
            rt->anchoredPosition = {std::clamp(at2.x, half.x, std::max(half.x, w - half.x)),
                                    std::clamp(at2.y, half.y, std::max(half.y, h - half.y))};
        }
        p.label->color.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    }
}

void HitEffects::StepParticles(std::vector<Particle>& pool, float dt, float gravity) {
    for (Particle& p : pool) {
        if (!p.on || !p.sprite) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.on = false;
            Hide(p.sprite);
            continue;
        }
        // Speed changes before the position does; sparks and bursts pass zero gravity.
        p.velocity.y -= gravity * dt;
        auto& t = p.sprite->transform();
        t.SetPosition(t.position() + p.velocity * dt);
        if (p.spin != 0) t.SetEulerAngles({0, 0, t.localEulerAngles().z + p.spin * dt});
        if (p.grow != 0) {
            const float s = t.localScale().x + p.grow * dt;
            t.SetLocalScale({s, s, 1});
        }
        const float left = 1 - p.age / p.life;
        // Solid for the first half of its life, then fading evenly: at three quarters the opacity
        // is 0.5.
        p.sprite->color.a = std::min(1.0f, left * 2.0f);
    }
}

int HitEffects::active() const {
    int n = 0;
    for (const Popup& p : popups_) n += p.on;
    for (const auto* pool : {&sparks_, &bursts_, &feathers_})
        for (const Particle& p : *pool) n += p.on;
    return n;
}

}  // namespace game
