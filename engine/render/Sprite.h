#pragma once
// A picture the device can draw: the SVG file it comes from and its size. The size is the
// SVG's viewBox: world sprites use 100 units per world unit, UI sprites use reference pixels.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    /// Absolute path of the SVG; empty for a plain white rectangle (see SpriteLibrary::Blank).
    std::string file;
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};

    /// Size in world units (100 sprite units per world unit).
    Vector2 worldSize() const { return size / 100.0f; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine

#include "engine/render/SpriteLibrary.h"
