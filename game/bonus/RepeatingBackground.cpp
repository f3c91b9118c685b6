#include "game/bonus/RepeatingBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace game {

void RepeatingBackground::Start() {
    bgCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (bgCollider) bgHorizontalLength = std::fabs(bgCollider->size.x * transform().lossyScale().x);
    KeepInBand();
}

void RepeatingBackground::Update() { KeepInBand(); }

void RepeatingBackground::KeepInBand() {
    // A strip without width would jump every frame; it simply stays where it is.
    if (bgHorizontalLength <= 0) return;
    const float cycle = bgHorizontalLength * kStep * static_cast<float>(std::max(1, bandSize));
    // Without a camera the view is taken to be one strip wide around the origin.
    const engine::Camera* cam = engine::Camera::main();
    const float left = cam ? cam->transform().position().x - cam->orthographicWidth() : -bgHorizontalLength / 2;
    // Where the strip's right edge meets the view's left edge: any further left it is out of sight.
    const float lowest = left - bgHorizontalLength / 2;
    const engine::Vector3 p = transform().position();
    float x = p.x;
    if (x < lowest) x += cycle * std::ceil((lowest - x) / cycle);
    if (x >= lowest + cycle) x -= cycle * std::floor((x - lowest) / cycle);
    if (x != p.x) transform().SetPosition({x, p.y, p.z});
}

}  // namespace game
