#pragma once
// The ammo crate in play: falls straight down (never drifting sideways), refills the weapons
// once when shot, then fades out over a second and is removed.
#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class AmmoCrate final : public engine::ComponentOf<AmmoCrate> {
public:
    /// The crate has been shot (it refills only once).
    bool hit = false;
    engine::Rigidbody2D* rb = nullptr;

    AmmoCrate() = default;
    AmmoCrate(const AmmoCrate& other) : ComponentOf<AmmoCrate>(other) {}

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    /// A shot hit the crate: the first hit refills the shooter's weapons, later ones do nothing.
    void RegisterHit(int player);
};

}  // namespace game
