/*
 * Copies the bonus game's shared scroll speed onto this object's body every frame, or zero once
 * the game is over.
 */
#include "game/bonus/ScrollingObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bonus/BonusGame.h"

namespace game {

void ScrollingObject::Start() {
    rb2d = gameObject().GetComponent<engine::Rigidbody2D>();
    ApplySpeed();
}

void ScrollingObject::Update() { ApplySpeed(); }

void ScrollingObject::ApplySpeed() {
    BonusGame* bonus = BonusGame::instance.get();
    // With no body or no bonus game, the velocity stays as it was.
    if (!rb2d || !bonus) return;
    rb2d->SetVelocity(bonus->gameOver ? engine::Vector2{0, 0} : engine::Vector2{bonus->scrollSpeed, 0});
}

}  // namespace game
