#pragma once
// What a shot at a world point hits: the thing the player sees there. Of every collider that
// contains the point, a chicken that is already dead is passed over (its sprite may still be
// fading, or gone, while its body waits for its ghost), and of the rest the one drawn on top
// wins: a live chicken behind a corpse, or the crate in front of a chicken.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

/// The object a shot at `point` hits (the owner of the hit collider's body), or none.
engine::GameObject* ShotTarget(engine::Vector2 point);

/// The most a single hit scores, whatever the weapon's damage.
inline constexpr int kMaxHitPoints = 200;
/// What a hit of `damage` scores.
constexpr int HitPoints(int damage) { return damage < kMaxHitPoints ? damage : kMaxHitPoints; }

}  // namespace game
