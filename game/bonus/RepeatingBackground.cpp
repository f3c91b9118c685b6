#include "game/bonus/RepeatingBackground.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

void RepeatingBackground::Start() {
    bgCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (bgCollider) bgHorizontalLength = std::fabs(bgCollider->size.x * transform().lossyScale().x);
}

void RepeatingBackground::Update() {
    // A strip without width would jump every frame; it simply stays where it is.
    if (bgHorizontalLength <= 0) return;
    if (transform().position().x < -bgHorizontalLength) RepositionBackground();
}

void RepeatingBackground::RepositionBackground() {
    // 1.99 rather than 2: the strips overlap by a hair, so no seam of sky shows between them.
    const engine::Vector3 p = transform().position();
    transform().SetPosition({p.x + bgHorizontalLength * 1.99f, p.y, 0});
}

}  // namespace game
