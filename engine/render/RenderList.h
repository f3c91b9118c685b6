#pragma once
// What the device draws for the world this frame: every visible sprite, back to front.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

/// One sprite to draw, in world units.
struct RenderItem {
    const SpriteRenderer* renderer = nullptr;
    SpriteRef sprite;
    /// The unrotated world rectangle (lower-left corner, size).
    Rect worldRect;
    /// The point the sprite turns about (the object's position), and the turn in degrees (z).
    Vector2 pivot;
    float rotation = 0;
    /// Mirroring from the flip flags and from negative scale.
    bool flipX = false;
    bool flipY = false;
    Color color;
    int sortingOrder = 0;
};

class RenderList final {
public:
    /// Collects every sprite renderer that is enabled, on an active object, has a sprite and
    /// is not fully transparent; sorted by sorting order, then creation order.
    static std::vector<RenderItem> Collect();
    /// The same, reusing `out`'s storage (the per-frame path).
    static void Collect(std::vector<RenderItem>& out);
};

}  // namespace engine
