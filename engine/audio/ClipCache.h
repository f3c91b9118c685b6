#pragma once
// Keeps a made set of clips on disk, so that the next start of the same program on the same
// recipes reads them back in milliseconds instead of synthesising them again. A set is keyed by
// the recipes' text and by this program file's own size and time, so a rebuilt program or an
// edited recipe file never reads an old set. A file that is missing, damaged or of another key
// reads as a miss (a damaged one with one warning) and is made again; nothing here ever fails the
// game.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipCache final {
public:
    using ClipSet = std::map<std::string, AudioClip, std::less<>>;

    /// Folder the sets are kept in; empty (the default) keeps nothing.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

    /// The key of a set made from `recipes` by this build's synthesis code.
    static std::uint64_t KeyFor(std::string_view recipes);
    /// Reads the set stored under `key`; false when there is none (or it cannot be used).
    static bool Read(std::uint64_t key, ClipSet& clips);
    /// Stores `clips` under `key`, replacing the set stored before; quietly does nothing when the
    /// folder cannot be written.
    static void Write(std::uint64_t key, const ClipSet& clips);
    /// The file the set is kept in.
    static std::filesystem::path FileFor();

private:
    static void WriteSet(std::uint64_t key, const ClipSet& clips);
};

}  // namespace engine
