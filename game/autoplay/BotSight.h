#pragma once
// What the bots see of the field: what a shot would hit and which chickens still count.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {
class Enemy;
}

namespace game::bot {

/// What a shot at `world` would hit, by the game's own rule for shots (see ShotTarget).
const engine::GameObject* HitObject(engine::Vector3 world);
/// The chicken is still worth a shot: alive and not yet finished off.
bool Live(const Enemy* e);
/// The middle of the chicken's collision box (its position when it has none).
engine::Vector3 Centre(const Enemy& e);

}  // namespace game::bot
