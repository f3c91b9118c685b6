#pragma once
// One file holding a made set of clips, in the layout every cache file has (see CacheFile): the
// set's key (the recipes and the synthesis code that made it), then each clip's name, rate,
// loop and class, samples and peaks. The sound cache keeps its set in one, and the game ships
// one made when it was built. Reading trusts nothing: the header, the size bound, the checksum
// and every field are checked before a clip is believed; whatever is wrong reads as no set, with
// the reason. Nothing here throws.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipFile final {
public:
    using ClipSet = std::map<std::string, AudioClip, std::less<>>;

    enum class Outcome {
        Read,      ///< the set made for the key
        Missing,   ///< no file there
        OtherSet,  ///< a whole, sound file of another key or another layout: made from other recipes
        Damaged,   ///< anything else: the reason says what
    };
    struct Result {
        Outcome outcome = Outcome::Missing;
        std::string reason;
        bool read() const { return outcome == Outcome::Read; }
    };

    /// Reads the set `file` holds for `key` into `clips` (left alone unless the whole set reads).
    static Result Read(const std::filesystem::path& file, std::uint64_t key, ClipSet& clips);
    /// Writes `clips` as the set of `key`, whole or not at all (a reader sees the old file or the
    /// new one); false when it could not be written.
    static bool Write(const std::filesystem::path& file, std::uint64_t key, const ClipSet& clips);
};

}  // namespace engine
