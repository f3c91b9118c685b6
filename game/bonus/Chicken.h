#pragma once
// The player's bird in the bonus game: flaps on request, dies on touching anything solid.
#include "engine/core/Component.h"
#include "engine/physics/ContactHandler.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Chicken final : public engine::ComponentOf<Chicken>, public engine::ContactHandler {
public:
    /// Force of one flap, applied for a single physics step.
    float upForce = 100;
    bool isDead = false;
    engine::Ref<engine::Rigidbody2D> rb2d;
    /// Triggers "Flap" and "Die".
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// One flap: the fall is cancelled first, so every flap gives the same lift.
    void Flap();
};

}  // namespace game
