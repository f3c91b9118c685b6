#pragma once
// Draws a sprite at its object's transform: colour (with alpha), flips, drawing order.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Fadeable.h"

namespace engine {

class SpriteRenderer final : public ComponentOf<SpriteRenderer>, public Fadeable {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    /// Higher orders draw over lower ones; equal orders draw in creation order.
    int sortingOrder = 0;

    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);

    /// World bounds: the sprite's world size times the object's scale, placed by the pivot.
    /// Rotation is ignored (the bounds of an unrotated sprite). Empty without a sprite.
    Bounds bounds() const;
    /// Creation order among renderers, the tie-break for equal sorting orders.
    std::uint64_t creationOrder() const { return creation_; }

    float alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

private:
    std::uint64_t creation_;
};

}  // namespace engine
