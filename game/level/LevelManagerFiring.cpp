// Firing: touches, clicks and the fire button become shots; a shot is a point query at the aim
// point. Also the weapon cycle, the HUD's ammunition and the end of a level by empty choice.weapons.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/core/Weapon.h"
#include "game/level/HitEffects.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelText.h"
#include "game/play/AmmoCrate.h"
#include "game/play/ShotTarget.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementsOf.h"

namespace game {

using engine::Debug;
using engine::Time;
using engine::TouchPhase;

namespace {

/// Seconds between two shots of an automatic weapon; a weapon without a rate never repeats.
float ShotInterval(const Weapon& w) { return w.rpm > 0 ? 60.0f / static_cast<float>(w.rpm) : 1e9f; }

// A null object counts as hidden. activeInHierarchy also asks the parents, so a menu under a
// switched-off parent is hidden too.
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace

// Turns a screen position into a world point and passes it on as a Began touch. The id -2 matches
// no finger, so HandleTouch fires at most one shot for it and leaves touchId and touchHoldTime
// alone.
void LevelManager::FireButtonPressed(engine::Vector2 position) {
    auto* gm = GameManager::instance;
    if (!gm || !gm->session.InPlay()) return;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // Two fire keys going down in one frame (Space and Return) are one press.
    if (Time::frameCount() == fireButtonFrame_) return;
    // Stamped only after the guards have passed, so a press that was turned away does not use up
    // the frame.
    fireButtonFrame_ = Time::frameCount();
    HandleTouch(-2, cam->ScreenToWorldPoint({position.x, position.y, 0}), TouchPhase::Began);
}

void LevelManager::HandleTouch(int touchFingerId, engine::Vector3 touchPosition, TouchPhase touchPhase) {
    // The countdown and the first half second of play never fire; a finger or the mouse put
    // down then is still a hold, which an automatic weapon follows once firing is allowed.
    const bool firingAllowed = clock.elapsed >= 0.5f;
    // Stored before any return, so FireWipe has the latest point even when this touch fires
    // nothing.
    touchPosWorld = touchPosition;
    switch (touchPhase) {
        case TouchPhase::Began:
            if (Shown(pause.screens.pauseMenu)) return;
            // A finger, or the mouse, starts a hold; a fire button does not.
            if (touchFingerId >= 0 || touchFingerId == kMouseFinger) {
                touchHoldTime = 0;
                touchId = touchFingerId;
            }
            if (firingAllowed) ProcessTouch(touchPosition);
            return;
        case TouchPhase::Ended:
            if (!Shown(pause.screens.pauseMenu) && touchFingerId == touchId) touchHoldTime = 0;
            return;
        case TouchPhase::Canceled: return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (Shown(pause.screens.pauseMenu) || touchFingerId != touchId || !firingAllowed) return;
            // touchDeltaTime_ must be set by the caller before a Moved or Stationary phase, as
            // TouchAndMouseFiring does. Time held before firing is allowed is not added, because
            // the line above returns first.
            touchHoldTime += touchDeltaTime_;
            if (touchHoldTime > tuning.touchRepeatMin) IsItTimeForNextAutomaticWeaponBulletAtPosition(touchPosition);
            return;
    }
}

// Repeats the shot of an automatic weapon while a hold lasts, at the pace its rpm sets. The first
// shot of a press does not come through here: HandleTouch sends it straight to ProcessTouch.
void LevelManager::IsItTimeForNextAutomaticWeaponBulletAtPosition(engine::Vector3 touchPosition) {
    auto* gm = GameManager::instance;
    Weapon* held = hand.Current();
    if (!gm || !held) return;
    const Weapon& w = *held;
    if (!w.automatic) return;
    const float now = Time::timeSinceLevelLoad();
    // At 600 rpm the interval is 60 / 600 = 0.1 s, so after a repeat at 12.0 the next is due at
    // 12.1, less the slack. Both times must be on the timeSinceLevelLoad clock.
    if (now + GameManager::kShotDueSlack < gm->session.LastShotTime(1) + ShotInterval(w)) {
        Debug::DevLog("Last shot time: " + std::to_string(gm->session.LastShotTime(1)) +
                      " now: " + std::to_string(now));
        return;
    }
    gm->session.SetLastShotTime(1, now);
    ProcessTouch(touchPosition);
}

// Fires one round of the weapon in hand, whatever asked for it. The round is spent before the
// target is looked up, so a miss costs ammunition as well. Pace and pause are the callers'
// business; only the ammunition is checked here.
void LevelManager::ProcessTouch(engine::Vector3 touchPosition) {
    auto* gm = GameManager::instance;
    Weapon* held = hand.Current();
    if (!gm || !held) return;
    Weapon& w = *held;
    const float now = Time::timeSinceLevelLoad();
    if (w.ammo <= 0) {
        // Pulling an empty weapon clicks at most once every half second. FireWipe shares this
        // timer.
        if (now - ammoEmptySoundLastPlayed > 0.5f) {
            if (scene.secondaryAudioSource && sounds.weaponEmpty)
                scene.secondaryAudioSource->PlayOneShot(*sounds.weaponEmpty);
            ammoEmptySoundLastPlayed = now;
        }
        return;
    }
    w.ammo -= 1;
    gm->session.SetWeaponHasAmmo(0, w.ammo > 0);
    level::SetLabel(hud.uiAmmoCount, std::to_string(w.ammo));
    if (scene.secondaryAudioSource) gm->PlayWeaponSoundEffect(w, *scene.secondaryAudioSource);

    // A wipe aims at nothing: it returns before the target lookup, so it counts as neither hit nor
    // miss.
    if (w.isScreenWipe) {
        ++score.wipes;
        if (const engine::Camera* cam = engine::Camera::main())
            if (auto* splats = cam->gameObject().GetComponent<Splats>()) splats->ClearSplatsFromScreen();
        // ProcessInput holds back fire, weapon change and wipe until this time, which is on the
        // Time::time() clock, unlike now above.
        keySwallowTimer = Time::time() + 0.5f;
        // Back to the weapon in hand before the wipe (or the next one still loaded).
        SelectWeapon(hand.beforeWipe);
        // The weapon returned to may itself have run dry before the wipe, so it is checked as
        // well.
        if (hand.Current() && hand.Current()->ammo <= 0) SwitchFromEmptyWeapon();
        return;
    }
    // The switch may change the weapon in hand before the hit is worked out. w still refers to the
    // weapon that fired, so damage, armour sound and achievements below go by that one.
    if (w.ammo <= 0) SwitchFromEmptyWeapon();

    engine::GameObject* target = ShotTarget(touchPosition.xy());
    Enemy* enemy = target ? target->GetComponent<Enemy>() : nullptr;
    // An enemy already dead does not stop the shot from being a miss, unless the same object
    // carries a crate.
    if (enemy && !enemy->dead) {
        Debug::DevLog("Damaging...");
        const int points = HitPoints(w.damage);
        const bool wasStanding = enemy->damageFraction() < 1.0f;
        enemy->ApplyDamage(w.damage);
        // Only the shot that takes the fraction across 1 is a kill: 0.8 to 1.0 counts, while a
        // further hit on an enemy already at 1.0 does not.
        const bool killed = wasStanding && enemy->damageFraction() >= 1.0f;
        score.Hit(points, killed);
        if (hitEffects) hitEffects->ShowHit(touchPosition, points, killed, enemy->armoured);
        // Off armour a round rings; a kill has its own sound.
        if (enemy->armoured && !killed && scene.secondaryAudioSource && sounds.hitArmour)
            scene.secondaryAudioSource->PlayOneShot(*sounds.hitArmour);
        PlayerOptions::RumbleHit(player);
        auto* ach = AchievementsOf(*gm);
        // Each flag lets its achievement be recorded once, on the first enemy hit with that
        // weapon.
        if (w.index == 7 && !awardedFlame) {
            awardedFlame = true;
            if (ach) ach->RecordProgress("flame", 1, false);
        } else if (w.index == 6 && !awardedAlien) {
            awardedAlien = true;
            if (ach) ach->RecordProgress("alien", 1, false);
        }
        return;
    }
    if (auto* crate = target ? target->GetComponent<AmmoCrate>() : nullptr) {
        // A crate hit leaves the score alone: neither Hit nor Miss is called.
        crate->RegisterHit(1);
        return;
    }
    score.Miss();
}

// Steps one slot on and wraps: with four weapons, slot 3 leads to slot 0.
void LevelManager::NextWeapon() {
    if (weaponsRotating || hand.weapons.empty()) return;
    if (scene.eventSystem) scene.eventSystem->SetSelectedGameObject(nullptr);
    // A zero time drops the old weapon's wait, so the new one is not held up by a shot it did not
    // fire.
    if (auto* gm = GameManager::instance) gm->session.SetLastShotTime(1, 0);
    hand.current += 1;
    if (hand.current >= static_cast<int>(hand.weapons.size())) hand.current = 0;
    // The wipe's own slot is never stored, so beforeWipe names a weapon to go back to.
    if (!hand.weapons[static_cast<std::size_t>(hand.current)]->isScreenWipe) hand.beforeWipe = hand.current;
    if (hud.weaponSpinner)
        engine::Tween::RotateTo(*hud.weaponSpinner, {0, 0, static_cast<float>(hand.current) * 90.0f}, 0.5f,
                                engine::Ease::OutBack)
            .OnComplete([this] { EndRotation(); });
    RefreshAmmo();
}

// Goes straight to a slot. A slot outside the hand is ignored, so a key for a missing weapon does
// nothing.
void LevelManager::SelectWeapon(int slot) {
    if (slot < 0 || slot >= static_cast<int>(hand.weapons.size())) return;
    // Must come before the early return, so that choosing the weapon already in hand still records
    // it.
    if (!hand.weapons[static_cast<std::size_t>(slot)]->isScreenWipe) hand.beforeWipe = slot;
    if (slot == hand.current) return;
    if (scene.eventSystem) scene.eventSystem->SetSelectedGameObject(nullptr);
    if (auto* gm = GameManager::instance) gm->session.SetLastShotTime(1, 0);
    hand.current = slot;
    if (hud.weaponSpinner)
        engine::Tween::RotateTo(*hud.weaponSpinner, {0, 0, static_cast<float>(hand.current) * 90.0f}, 0.3f,
                                engine::Ease::OutBack)
            .OnComplete([this] { EndRotation(); });
    RefreshAmmo();
}

// Selects the wipe and fires it in one press; ProcessTouch then goes back to the earlier weapon.
void LevelManager::FireWipe() {
    auto* gm = GameManager::instance;
    Weapon* wipe = hand.Wipe();
    if (!gm || !wipe) return;
    // Tested before selecting, so an empty wipe leaves the weapon in hand as it was.
    if (wipe->ammo <= 0) {
        const float now = Time::timeSinceLevelLoad();
        if (now - ammoEmptySoundLastPlayed > 0.5f && scene.secondaryAudioSource && sounds.weaponEmpty) {
            scene.secondaryAudioSource->PlayOneShot(*sounds.weaponEmpty);
            ammoEmptySoundLastPlayed = now;
        }
        return;
    }
    // Relies on the wipe being the last weapon in the hand.
    SelectWeapon(static_cast<int>(hand.weapons.size()) - 1);
    ProcessTouch(touchPosWorld);
}

void LevelManager::SwitchFromEmptyWeapon() {
    const int slot = hand.NextLoadedSlot();
    // With no loaded slot the empty weapon stays in hand.
    if (slot < 0) return;
    SelectWeapon(slot);
    // UpdateWeaponSlots compares this end with Time::time(), so it must be on that clock.
    hand.Flash(slot, Time::time() + 0.6f);
    if (scene.secondaryAudioSource && sounds.weaponSwitch)
        scene.secondaryAudioSource->PlayOneShot(*sounds.weaponSwitch);
}

// Reaches a slot by stepping onto it from the one before. With four weapons, index 0 sets current
// to (0 + 3) % 4 = 3, and NextWeapon wraps it to 0.
void LevelManager::ChooseWeapon(int index) {
    const auto* gm = GameManager::instance;
    const int n = static_cast<int>(hand.weapons.size());
    if (!gm || !gm->session.InPlay() || gm->session.Paused() || gameOver || index < 0 || index >= n) return;
    if (index == hand.current) return;
    // The next weapon after the one before it: the wheel turns straight to it.
    hand.current = (index + n - 1) % n;
    NextWeapon();
}

void LevelManager::EndRotation() { weaponsRotating = false; }

// Brings the ammunition label, the session and the slot pictures into line with the weapon in
// hand, so it must run after hand.current has changed.
void LevelManager::RefreshAmmo() {
    auto* gm = GameManager::instance;
    Weapon* held = hand.Current();
    if (!gm || !held) return;
    Weapon& w = *held;
    level::SetLabel(hud.uiAmmoCount, std::to_string(w.ammo));
    gm->session.TakeWeapon(0, w);
    Debug::DevLog("Refreshing Ammo for weapon index: " + std::to_string(w.index));
    Debug::DevLog("Weapon ammo: " + std::to_string(w.ammo));
    UpdateWeaponSlots();
}

// Looks at the hand's total: one empty weapon leads to a switch, not to the end of the level.
void LevelManager::CheckEmptyWeapons() {
    if (hand.AmmoLeft() == 0) {
        Debug::DevLog("NO AMMO LEFT! Ending game");
        EndLevel(LevelEnd::OutOfAmmo);
    }
}

}  // namespace game
