// The ammo crate: asked for once the splats nearly cover the screen, announced, dropped from
// above the screen three seconds later, stopped on the walking band's lower edge, and shot to
// refill every weapon by half its load.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/AmmoCrate.h"
#include "game/core/Weapon.h"
#include "game/level/LevelManager.h"

namespace game {

using engine::Debug;

void LevelManager::QueueAmmoCrate() {
    Debug::DevLog("Ammo Crate queued");
    queueAmmoCrate = true;
}

void LevelManager::SpawnAmmoCrate() {
    if (!queueAmmoCrate || ammoCrateDeployed || gameOver) return;
    if (secondaryAudioSource && ammoArrive) secondaryAudioSource->PlayOneShot(*ammoArrive);
    ammoCrateDeployed = true;
    StartCoroutine(DropAmmoCrateAfterDelay(crateDropDelay));
}

engine::Routine LevelManager::DropAmmoCrateAfterDelay(float delay) {
    Debug::DevLog("Spawning Ammo Crate after delay: " + std::to_string(delay));
    co_await engine::WaitForSeconds(delay);
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || !ammoCrate) co_return;
    const float spawnYPos = static_cast<float>(cam->pixelHeight()) * 1.2f;
    const engine::Vector3 spawnPos = cam->ScreenToWorldPoint({0, spawnYPos, 10});
    // Anywhere across the level, whatever the view shows right now.
    const int spawnXPos = engine::Random::Range(-1300, 1300);
    const float x = static_cast<float>(spawnXPos) / 100.0f;
    engine::GameObject& copy = engine::Object::Instantiate(*ammoCrate, {x, spawnPos.y, spawnPos.z}, {0, 0, 0});
    spawnedAmmoCrate = copy.GetComponent<AmmoCrate>();
    copy.SetActive(true);

    engine::Bounds ammoBounds;
    if (auto* sr = copy.GetComponentInChildren<engine::SpriteRenderer>()) ammoBounds = sr->bounds();
    const float ammoBaselineYPos = ammoBaseline * static_cast<float>(cam->pixelHeight());
    const engine::Vector3 ammoBaselinePos = cam->ScreenToWorldPoint({x, ammoBaselineYPos, 10});
    ammoWorldBaseline = ammoBaselinePos.y + ammoBounds.extents().y;
    Debug::DevLog("Ammo baseline: " + std::to_string(ammoWorldBaseline));
}

void LevelManager::LandCrate() {
    AmmoCrate* crate = spawnedAmmoCrate.get();
    if (!crate) return;
    auto* rb = crate->gameObject().GetComponent<engine::Rigidbody2D>();
    if (!rb || rb->gravityScale <= 0) return;
    if (crate->transform().position().y < ammoWorldBaseline) {
        rb->gravityScale = 0;
        rb->SetVelocity({0, 0});
    }
}

void LevelManager::HitAmmoCrate(int /*player*/) {
    Debug::DevLog("Replenish Ammo supplies!");
    for (Weapon* w : selectedWeapons) w->ammo += std::max(1, static_cast<int>(static_cast<float>(w->maxAmmo) * 0.5f));
    RefreshAmmo();
}

}  // namespace game
