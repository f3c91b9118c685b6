/*
 * Passes a trigger contact on to the live BonusGame as a point, if the chicken made it.
 */
#include "game/bonus/Column.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bonus/BonusGame.h"
#include "game/bonus/Chicken.h"

namespace game {

void Column::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::Rigidbody2D* body = other.attachedRigidbody();
    // Chicken may sit on the collider's own object or on its body's, so both are checked.
    const bool isChicken =
        other.gameObject().GetComponent<Chicken>() || (body && body->gameObject().GetComponent<Chicken>());
    if (!isChicken) return;
    if (BonusGame* bonus = BonusGame::instance.get()) bonus->ChickenScored();
}

}  // namespace game
