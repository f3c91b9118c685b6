/*
 * Computes a sprite's world box from pivot and scale, and numbers renderers as they are
 * constructed so that equal sorting orders can be told apart.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::uint64_t nextCreation = 0;
}

SpriteRenderer::SpriteRenderer() : creation_(++nextCreation) {}

// A copy takes its own creation number, so it ranks after its source.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : ComponentOf<SpriteRenderer>(other),
      Fadeable(other),
      sprite(other.sprite),
      color(other.color),
      flipX(other.flipX),
      flipY(other.flipY),
      sortingOrder(other.sortingOrder),
      creation_(++nextCreation) {}

Bounds SpriteRenderer::bounds() const {
    const Vector3 pos = transform().position();
    if (!sprite) return {pos, {}};
    const Vector3 scale = transform().lossyScale();
    const Vector2 world = sprite->worldSize();
    const float w = world.x * scale.x, h = world.y * scale.y;
    // The pivot sits on the object's position; a mirrored axis mirrors the pivot too.
    const float cx = pos.x + (0.5f - sprite->pivot.x) * w;
    // With pivot.y 0 and h 4 the centre lies 2 above; h -4 puts it 2 below.
    const float cy = pos.y + (0.5f - sprite->pivot.y) * h;
    return {{cx, cy, pos.z}, {std::fabs(w), std::fabs(h), 0}};
}

}  // namespace engine
