/*
 * Handles a crate's drop, its landing and the refill it brings. DropCrate returns the new crate
 * with its resting height; the caller keeps both and hands them to LandCrate repeatedly while the
 * crate falls.
 */
#include "game/play/CrateDrop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Weapon.h"
#include "game/play/AmmoCrate.h"

namespace game {

CrateDrop DropCrate(const engine::GameObject& crateTemplate, const engine::Camera& spawnCamera,
                    const engine::Camera& baselineCamera, float baseline) {
    // On a 720 pixel view this is pixel 864, a fifth of the screen above the top edge.
    const float spawnHeight = static_cast<float>(spawnCamera.pixelHeight()) * 1.2f;
    const engine::Vector3 spawnPos = spawnCamera.ScreenToWorldPoint({0, spawnHeight, 10});
    // Anywhere across the level, whatever the view shows right now.
    const float x = static_cast<float>(engine::Random::Range(-1300, 1300)) / 100.0f;
    engine::GameObject& copy = engine::Object::Instantiate(crateTemplate, {x, spawnPos.y, spawnPos.z}, {0, 0, 0});
    CrateDrop drop;
    drop.crate = copy.GetComponent<AmmoCrate>();
    copy.SetActive(true);
    engine::Bounds bounds;
    if (auto* sr = copy.GetComponentInChildren<engine::SpriteRenderer>()) bounds = sr->bounds();
    const float baselineY = baseline * static_cast<float>(baselineCamera.pixelHeight());
    // Half the sprite's height is added so that the crate's lower edge, not its middle, meets the
    // baseline. Without a sprite nothing measured is added.
    drop.worldBaseline = baselineCamera.ScreenToWorldPoint({x, baselineY, 10}).y + bounds.extents().y;
    return drop;
}

void LandCrate(AmmoCrate* crate, float worldBaseline) {
    if (!crate) return;
    auto* rb = crate->gameObject().GetComponent<engine::Rigidbody2D>();
    // Zero gravity marks a landed crate, so further calls leave it alone.
    if (!rb || rb->gravityScale <= 0) return;
    if (crate->transform().position().y < worldBaseline) {
        rb->gravityScale = 0;
        // Removing gravity alone would let the crate keep sinking at the speed it had gained.
        rb->SetVelocity({0, 0});
    }
}

void RefillByHalf(std::span<Weapon* const> weapons) {
    // The half is rounded down: a full load of 5 gives 2 rounds, and a load of 1 gives 1 instead
    // of 0.
    for (Weapon* w : weapons)
        if (w) w->ammo += std::max(1, static_cast<int>(static_cast<float>(w->maxAmmo) * 0.5f));
}

}  // namespace game
