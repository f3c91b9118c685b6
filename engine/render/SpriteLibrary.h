#pragma once
// Finds sprites by resource path ("art/chickens/basic_walk1", or an aliased path such as
// "Images/Levels/plain_crazy") and reads their size from the SVG without rasterising it.
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary final {
public:
    /// The sprite at `path` (".svg" optional), cached. A missing or unreadable file gives
    /// nullptr and one warning naming the file; later requests for it stay quiet.
    static SpriteRef Load(const std::string& path);
    /// Why the sprite at `path` cannot be used ("" when it can): for the check at start.
    static std::string Problem(const std::string& path);
    /// The file a resource path resolves to (aliases from resources/sprites.json applied).
    static std::string Resolve(const std::string& path);
    /// Reads resources/sprites.json now rather than on the first sprite; a missing or damaged
    /// file stops the game with one line naming the file and field.
    static void LoadAliases();
    /// A 1x1 white rectangle, for bands and boxes drawn in a colour.
    static SpriteRef Blank();
    /// Forgets the cache and the aliases (after the resources folder changed).
    static void Clear();
};

}  // namespace engine
