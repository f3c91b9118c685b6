#include "game/actors/Enemy.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementsOf.h"

namespace game {

using engine::Debug;
using engine::Time;

namespace {
// A dead flier sinks out of the sky, slowly enough that the player watches it go down while it
// fades; walkers simply stop where they stand.
constexpr float kDeadFlierGravity = 0.6f;
/// World units per second a dead flier sinks at most: three seconds of fade take it down a
/// third of the screen.
constexpr float kDeadFlierFallSpeed = 1.1f;
}  // namespace

void Enemy::Start() {
    anim = gameObject().GetComponent<engine::Animator>();
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->gravityScale = gravity;
    ghostSpeed = engine::Random::Range(1.0f, 2.0f) - 0.5f;
    spawnTime = Time::time();
    audioPitch = engine::Random::Range(0.6f, 1.4f);
}

void Enemy::FixedUpdate() {
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    float fall = body->velocity().y;
    if (dead && flies) fall = std::max(fall, -kDeadFlierFallSpeed);
    body->SetVelocity({speed, fall});
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    // A corpse that drifts through an edge trigger must not turn its dead sprite round.
    if (dead) return;
    // Only the level's edges turn a chicken, and they stand still. A trigger carried by a body
    // of its own (the ammo crate, falling or resting) is walked through.
    if (const auto* body = other.attachedRigidbody(); body && body->bodyType != engine::RigidbodyType2D::Static) return;
    const float age = Time::time() - spawnTime;
    if (age > kFlipGracePeriod) {
        Flip();
        return;
    }
    Debug::DevLog(fmt::format("Enemy {} was only born {} seconds ago. Don't flip.", EnemyKindName(kind), age));
}

void Enemy::RemapReferences(const engine::ObjectMap& map) {
    // The ghost template lives outside the enemy, so the copy keeps pointing at it; a ghost of
    // the original is never the copy's.
    map.Remap(ghostTemplate);
    ghost_.Reset(nullptr);
}

void Enemy::Flip() {
    facingRight_ = !facingRight_;
    auto scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
    speed = -speed;
}

float Enemy::damageFraction() const { return anim ? anim->GetFloat("damage") : 0.0f; }

void Enemy::ApplyDamage(int damage) {
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
    if (!anim) return;
    // maxDamage > 0 is checked when the kinds are loaded; a broken hand-made template still
    // must not divide by zero, so treat it as one-hit.
    const float limit = maxDamage > 0 ? static_cast<float>(maxDamage) : 1.0f;
    const float f = anim->GetFloat("damage") + static_cast<float>(damage) / limit;
    anim->SetFloat("damage", f);
    if (damage > 0) {
        flashUntil_ = Time::time() + kHitFlashSeconds;
        UpdateFlash();
    }
    if (damage > 0 && f < 1.0f && Time::time() > lastHitSoundFx) {
        lastHitSoundFx = Time::time() + kHitSoundInterval;
        if (auto* gm = GameManager::instance) gm->PlayChickenHitSoundEffect(this);
    }
}

bool Enemy::flashing() const { return Time::time() < flashUntil_; }

void Enemy::UpdateFlash() {
    const bool want = flashing();
    if (want == tinted_) return;
    tinted_ = want;
    // Only the colour: the fade of a dead chicken owns the alpha.
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        const engine::Color c = want ? kHitFlash : engine::Color::white();
        sprite->color = {c.r, c.g, c.b, sprite->color.a};
    }
}

void Enemy::Update() {
    if (removed) return;
    UpdateFlash();
    const float damage = anim ? anim->GetFloat("damage") : 0.0f;
    const bool deadParam = anim && anim->GetBool("dead");
    const bool killed = damage >= 1.0f || deadParam || deadNoPoints;
    if (damage >= 1.0f && !deadParam && anim) anim->SetBool("dead", true);
    if (!killed) return;
    HandleDeath();
    if (!rise) {
        auto* g = ghost_.get();
        if (!g) {
            // No ghost to wait for (none was made, or it is gone): leave play a little later.
            if (!cleanUpStarted) {
                cleanUpStarted = true;
                StartCoroutine(CleanUpAfterDelay(5.0f));
            }
            if (finished) RemoveFromPlay();
            return;
        }
        auto* sprite = g->GetComponent<engine::SpriteRenderer>();
        if (sprite && sprite->color.a < kGhostVisibleAlpha) {
            sprite->color.a += Time::deltaTime();
            if (finished) RemoveFromPlay();
            return;
        }
        rise = true;
    }
    AdvanceGhost();
}

void Enemy::HandleDeath() {
    if (!dead) {
        if (deadNoPoints) {
            ghostSpeed = 10.0f;
        } else {
            auto* gm = GameManager::instance;
            if (gm) gm->PlayChickenSoundEffect(this);
            if (!gm || !gm->multiplayer) RecordKillForAchievements();
        }
        if (anim) anim->SetTrigger("die");
        StartCoroutine(FadeOut(2.0f));
        if (flies)
            if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->gravityScale = kDeadFlierGravity;
        dead = true;
    }
    speed = 0.0f;
    if (!heaven) {
        ChickensToHeaven();
        heaven = true;
    }
}

void Enemy::AdvanceGhost() {
    if (finished) {
        RemoveFromPlay();
        return;
    }
    auto* g = ghost_.get();
    if (!g) return;
    const engine::Vector3 from = g->transform().position();
    const engine::Vector3 to{ghostEndPos.x, ghostEndPos.y, ghostEndPos.z};
    const engine::Vector3 d = to - from;
    const float dist = d.magnitude();
    const float step = Time::deltaTime() * ghostSpeed;
    g->transform().SetPosition(dist <= step || dist <= 0.0f ? to : from + d * (step / dist));
    if (ghostEndPos.y <= g->transform().position().y) {
        finished = true;
        RemoveFromPlay();
    }
}

void Enemy::RemoveFromPlay() {
    if (removed) return;
    removed = true;
    // The ghost has reached the top of the level (or never rose): nothing looks at it again,
    // and a long level must not pile up finished ghosts.
    if (auto* g = ghost_.get()) engine::Object::Destroy(*g);
    engine::Object::Destroy(gameObject());
}

void Enemy::RecordKillForAchievements() {
    auto* gm = GameManager::instance;
    if (!gm || !AchievementsOf(*gm)) return;
    AchievementsOf(*gm)->RecordProgress(std::string(EnemyKindAchievementKey(kind)), 1, false);
}

engine::GameObject* Enemy::FindGhostTemplate() const {
    if (auto* t = ghostTemplate.get()) return t;
    return engine::FindWithTag("Ghost");
}

void Enemy::ChickensToHeaven() {
    if (ghostCount != 1) return;
    Debug::DevLog("Sending 1 chicken to heaven");
    engine::GameObject* source = FindGhostTemplate();
    if (!source) {
        Debug::Warning("No ghost template (an object tagged \"Ghost\") in the scene: the chicken leaves without one");
        return;
    }
    const engine::Vector3 at = transform().localPosition();
    engine::GameObject& copy = engine::Object::Instantiate(*source, {at.x, at.y + ghostSpawnYDiff, at.z}, {0, 0, 0});
    copy.SetActive(true);
    copy.transform().SetLocalScale(transform().localScale());
    ghost_.Reset(&copy);
    const engine::Vector3 p = copy.transform().position();
    ghostEndPos = {p.x, kGhostEndHeight, p.z};
}

engine::Routine Enemy::FadeOut(float delay) {
    co_await engine::WaitForSeconds(delay);
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite) co_return;
    while (sprite->color.a > 0.0f && !finished) {
        sprite->color.a = std::max(0.0f, sprite->color.a - Time::deltaTime());
        co_await engine::NextFrame();
    }
}

engine::Routine Enemy::CleanUpAfterDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    RemoveFromPlay();
}

}  // namespace game
