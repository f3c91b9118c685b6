#pragma once
// Writes a clip as a 16-bit mono WAV file, so synthesised sounds can be listened to and
// inspected with ordinary audio tools while they are being designed.
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavWriter final {
public:
    /// Returns "" on success, otherwise why the file could not be written.
    static std::string Write(const std::filesystem::path& file, const AudioClip& clip);
};

}  // namespace engine
