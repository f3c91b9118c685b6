#pragma once
// What colour a sprite shows over a part of it, for checks that need to know what a text stands
// on. The device that can draw sprites supplies one.
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteSampler {
public:
    virtual ~SpriteSampler() = default;
    /// The mean colour of `part` of the sprite (fractions of its width and height, origin at its
    /// lower left): rgb averaged over the covering pixels, `a` the part's mean coverage. Empty
    /// when the sprite cannot be read.
    virtual std::optional<Color> Mean(const Sprite& sprite, Rect part) = 0;

    /// The installed sampler; null: none.
    static SpriteSampler* current();
    /// Installs `sampler` (null removes it); the caller keeps it alive while installed.
    static void Use(SpriteSampler* sampler);
};

}  // namespace engine
