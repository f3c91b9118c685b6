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
    /// What is drawn up to and including this picture seldom changes while it shows (a shade
    /// and a card over a game that waits): the renderer draws it all once and then copies it,
    /// until any of it changes.
    bool staticLayer = false;
};

}  // namespace engine
