#pragma once
// The game's loaded sound set, reachable by clip name from any component.
#include <string_view>

#include "engine/audio/AudioLibrary.h"

namespace engine {

class Clips final {
public:
    /// Borrowed: the device setup loads the library at start-up and keeps it alive.
    static void Use(const AudioLibrary* library);
    static const AudioLibrary* library();
    /// The clip called `name`, or nullptr (one warning per missing name).
    static const AudioClip* Find(std::string_view name);
};

}  // namespace engine
