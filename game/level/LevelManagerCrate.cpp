// The ammo crate: asked for once the splats nearly cover the screen or the shots left run low,
// announced, dropped from above the screen three seconds later, stopped on the walking band's
// lower edge, and shot to refill every weapon by half its load.
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "game/core/Weapon.h"
#include "game/level/LevelManager.h"
#include "game/play/AmmoCrate.h"
#include "game/play/CrateDrop.h"

namespace game {

using engine::Debug;

void LevelManager::QueueAmmoCrate() {
    Debug::DevLog("Ammo Crate queued");
    crateState.queueAmmoCrate = true;
}

void LevelManager::SpawnAmmoCrate() {
    if (!crateState.queueAmmoCrate && tuning.crateWhenAmmoBelow > 0 && fullLoad > 0) {
        // Running low on shots brings the crate as surely as a messy screen does.
        int left = 0;
        for (const Weapon* w : hand.weapons)
            if (!w->isScreenWipe) left += w->ammo;
        if (static_cast<float>(left) < tuning.crateWhenAmmoBelow * static_cast<float>(fullLoad)) QueueAmmoCrate();
    }
    if (!crateState.queueAmmoCrate || crateState.ammoCrateDeployed || gameOver) return;
    if (scene.secondaryAudioSource && sounds.crateArrives)
        scene.secondaryAudioSource->PlayOneShot(*sounds.crateArrives);
    crateState.ammoCrateDeployed = true;
    StartCoroutine(DropAmmoCrateAfterDelay(tuning.crateDropDelay));
}

engine::Routine LevelManager::DropAmmoCrateAfterDelay(float delay) {
    Debug::DevLog("Spawning Ammo Crate after delay: " + std::to_string(delay));
    co_await engine::WaitForSeconds(delay);
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || !crateState.ammoCrate) co_return;
    const CrateDrop drop = DropCrate(*crateState.ammoCrate, *cam, *cam, crateState.ammoBaseline);
    crateState.spawnedAmmoCrate = drop.crate;
    crateState.ammoWorldBaseline = drop.worldBaseline;
    Debug::DevLog("Ammo baseline: " + std::to_string(crateState.ammoWorldBaseline));
}

void LevelManager::LandCrate() { game::LandCrate(crateState.spawnedAmmoCrate.get(), crateState.ammoWorldBaseline); }

void LevelManager::HitAmmoCrate(int /*player*/) {
    Debug::DevLog("Replenish Ammo supplies!");
    RefillByHalf(hand.weapons);
    RefreshAmmo();
}

}  // namespace game
