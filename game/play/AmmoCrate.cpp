/*
 * Carries one crate from its fall to its removal. RegisterHit raises the hit flag and passes the
 * shooter to the router; until then Update does nothing, and afterwards it fades the sprites and
 * destroys the object.
 */
#include "game/play/AmmoCrate.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"

namespace game {

void AmmoCrate::Start() {
    hit = false;
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    // LandCrate reads a gravity scale above zero as still falling.
    if (rb) rb->gravityScale = 1;
}

void AmmoCrate::FixedUpdate() {
    if (rb) rb->SetVelocity({0, rb->velocity().y});
}

void AmmoCrate::Update() {
    if (!hit) return;
    // The crate and its parachute fade together, one alpha per second of game time.
    bool visible = false;
    for (auto* sr : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (sr->color.a > 0) {
            // A sprite that reaches 0 here still counts as visible, so the crate is destroyed one
            // frame later.
            sr->color.a = std::max(0.0f, sr->color.a - engine::Time::deltaTime());
            visible = true;
        }
    }
    if (!visible) engine::Object::Destroy(gameObject());
}

void AmmoCrate::RegisterHit(int player) {
    if (hit) return;
    hit = true;
    if (GameManager::instance) GameManager::instance->router.LevelHitAmmoCrate(player);
}

}  // namespace game
