#pragma once
// The ammo crate's drop as the single-player level and the match both run it: a copy of the
// template let go above the screen anywhere across the level, stopped on the baseline, and a
// hit that refills each weapon by half its load.
#include <span>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class AmmoCrate;
class Weapon;

/// A play scene's crate: the template each drop copies, the crate now falling or standing, and
/// whether one has been asked for or has come.
struct CrateState {
    engine::GameObject* ammoCrate = nullptr;
    engine::Ref<AmmoCrate> spawnedAmmoCrate;
    bool queueAmmoCrate = false;
    bool ammoCrateDeployed = false;
    /// Where a landed crate stands: a fraction of the screen's height, and that height in the world.
    float ammoBaseline = 0;
    float ammoWorldBaseline = 0;
};

struct CrateDrop {
    AmmoCrate* crate = nullptr;
    /// World height at which the falling crate comes to rest.
    float worldBaseline = 0;
};

/// Copies `crateTemplate` above the top of `spawnCamera`'s view at a random x across the level;
/// it comes to rest `baseline` (a fraction of the screen's height) up `baselineCamera`'s view.
CrateDrop DropCrate(const engine::GameObject& crateTemplate, const engine::Camera& spawnCamera,
                    const engine::Camera& baselineCamera, float baseline);
/// Stops a falling crate once it has sunk below `worldBaseline`.
void LandCrate(AmmoCrate* crate, float worldBaseline);
/// Half of each weapon's full load back (at least one round); a missing weapon is skipped.
void RefillByHalf(std::span<Weapon* const> weapons);

}  // namespace game
