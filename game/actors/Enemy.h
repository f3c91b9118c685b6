#pragma once
// A chicken in play: it walks or flies sideways at a constant speed, turns at the level's edge
// triggers (after a short grace period, so one spawned on an edge can walk in), takes damage
// from shots and, at its damage limit, dies: death sound, dead look, fade, and a ghost that
// fades in above it and rises to the top of the level. The enemy leaves play when its ghost
// arrives (or 5 s after death when it has no ghost).
//
// One component serves all nine kinds: `kind` and the template values tell them apart.
// Templates come from CreateEnemyTemplate (game/actors/ActorTemplates.h).
//
// The damage fraction lives in the animator's "damage" float (the hurt look reads it); "dead"
// (bool) and "die" (trigger) drive the dead look.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactHandler.h"
#include "game/actors/EnemyKind.h"
#include "game/core/EnemyTraits.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class ObjectMap;
}  // namespace engine

namespace game {

class Enemy final : public engine::ComponentOf<Enemy>, public engine::ContactHandler, public EnemyTraits {
public:
    /// Seconds after the start during which edge contacts do not turn the enemy.
    static constexpr float kFlipGracePeriod = 0.75f;
    /// Seconds between two hit sounds of one enemy.
    static constexpr float kHitSoundInterval = 0.6f;
    /// Height (world units) at which a rising ghost stops and is released.
    static constexpr float kGhostEndHeight = 7.0f;
    /// Alpha a ghost fades in to before it rises.
    static constexpr float kGhostVisibleAlpha = 0.4f;
    /// Seconds a chicken glows red after each hit.
    static constexpr float kHitFlashSeconds = 0.12f;
    /// The tint of that glow.
    static constexpr engine::Color kHitFlash{1.0f, 0.42f, 0.36f, 1.0f};

    // Template values (copied with the template).
    EnemyKind kind = EnemyKind::Basic;
    /// World units per second; positive walks right. Scaled at spawn, negated by Flip, 0 once dead.
    float speed = 10.0f;
    /// Gravity scale given to the body when the enemy starts.
    float gravity = 10.0f;
    /// Damage that kills; must be above 0 (the kind loader guarantees it).
    int maxDamage = 0;
    /// A ghost rises only when this is 1.
    int ghostCount = 1;
    /// Clad in armour: a hit on it looks and sounds like a round ringing off metal.
    bool armoured = false;
    int hitPoints = 0;
    int killPoints = 0;
    /// The ghost to copy at death; when empty, the active object tagged "Ghost" is used.
    engine::Ref<engine::GameObject> ghostTemplate;

    // Run-time state other components read or set.
    /// The death has been handled; the shooting code treats a dead enemy as a miss.
    bool dead = false;
    /// Set when the enemy strays off the level: it dies silently and its ghost rises fast.
    bool deadNoPoints = false;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void RemapReferences(const engine::ObjectMap& map) override;

    /// Adds damage / maxDamage to the damage fraction; a hit that does not kill makes a hit
    /// sound, at most one per kHitSoundInterval.
    void ApplyDamage(int damage);
    /// Turns round: mirrors the sprite and reverses the speed.
    void Flip();
    /// Game time at which the enemy started.
    float GetBirthTime() const { return spawnTime; }
    /// Destroys the enemy's object (and its ghost, which has done its job by then).
    void RemoveFromPlay();
    /// Counts the kill towards the kind's achievement.
    void RecordKillForAchievements();
    /// Creates the ghost above the dead enemy (only when ghostCount is 1).
    void ChickensToHeaven();
    /// Waits `delay` s of game time, then fades the sprite out at 1 alpha per second.
    engine::Routine FadeOut(float delay);
    /// Waits `delay` s of game time, then removes the enemy.
    engine::Routine CleanUpAfterDelay(float delay);

    bool facingRight() const { return facingRight_; }
    /// The accumulated damage fraction (1 kills).
    float damageFraction() const;
    /// This enemy's ghost while it exists.
    engine::GameObject* ghost() const { return ghost_.get(); }
    bool ghostRising() const { return rise; }
    /// Glowing from a hit just now.
    bool flashing() const;

private:
    void HandleDeath();
    void UpdateFlash();
    void AdvanceGhost();
    engine::GameObject* FindGhostTemplate() const;

    bool facingRight_ = true;
    bool heaven = false;
    bool rise = false;
    bool finished = false;
    bool cleanUpStarted = false;
    bool removed = false;
    engine::Animator* anim = nullptr;
    engine::Ref<engine::GameObject> ghost_;
    float ghostSpawnYDiff = 2.0f;
    engine::Vector3 ghostEndPos;
    float ghostSpeed = 1.0f;
    float spawnTime = 0.0f;
    float lastHitSoundFx = 0.0f;
    float flashUntil_ = -1.0f;
    bool tinted_ = false;
};

}  // namespace game
