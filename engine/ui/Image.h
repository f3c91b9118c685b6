#pragma once
// A UI picture (a panel background, an icon, a button face); without a sprite it is a
// plain rectangle in its colour.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public ComponentOf<Image, Graphic> {
public:
    SpriteRef sprite;
    /// Keep the sprite's proportions inside the rectangle (letterboxed, centred).
    bool preserveAspect = false;
};

}  // namespace engine
