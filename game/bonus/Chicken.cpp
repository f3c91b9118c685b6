#include "game/bonus/Chicken.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "game/bonus/BonusGame.h"

namespace game {

void Chicken::Awake() {
    rb2d = gameObject().GetComponent<engine::Rigidbody2D>();
    anim = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void Chicken::Flap() {
    if (isDead) return;
    if (rb2d) {
        // Zeroing first makes a flap out of a steep dive rise exactly as far as one made while
        // climbing; a plain force (one physics step), not an impulse, gives the lift.
        rb2d->SetVelocity({0, 0});
        rb2d->AddForce({0, upForce}, engine::ForceMode2D::Force);
    }
    if (anim) anim->SetTrigger("Flap");
}

void Chicken::OnCollisionEnter2D(const engine::Collision2D&) {
    if (rb2d) rb2d->SetVelocity({0, 0});
    isDead = true;
    if (anim) anim->SetTrigger("Die");
    if (BonusGame* bonus = BonusGame::instance.get()) bonus->ChickenDied();
}

}  // namespace game
