#pragma once
// What the bots see of the field: what a shot would hit and which chickens still count.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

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

/// Whether a click at a screen point would land in the bot's field (on screen, off the HUD).
using InField = std::function<bool(engine::Vector2 screen)>;
/// A point of the chicken's box, led by `leadFrames` frames of its walk, that lies in the field
/// through `cam` and that a shot would really hit (another chicken or a crate in front would
/// take it instead): its screen position in `screen`.
bool AimPointOn(const engine::Camera* cam, const Enemy& e, float leadFrames, const InField& inField,
                engine::Vector2& screen);
/// A deliberate miss: a point just above or below the chicken, in the field, that no chicken
/// or crate covers.
bool MissPointBeside(const engine::Camera* cam, const Enemy& e, const InField& inField, engine::Vector2& screen);

}  // namespace game::bot
