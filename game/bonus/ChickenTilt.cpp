/*
 * Each frame, the body's vertical speed becomes this object's local z rotation.
 */
#include "game/bonus/ChickenTilt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void ChickenTilt::Awake() {
    if (!body) body = gameObject().GetComponentInParent<engine::Rigidbody2D>();
}

void ChickenTilt::Update() {
    if (!body) return;
    // At the default 6 degrees per unit, falling at 5 gives -30; past about 11.7 it holds at -70.
    const float angle = engine::Mathf::Clamp(body->velocity().y * degreesPerSpeed, -maxDiveAngle, maxClimbAngle);
    transform().SetLocalEulerAngles({0, 0, angle});
}

}  // namespace game
