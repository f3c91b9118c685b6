#pragma once
// Where a made set of clips is found, so that a start reads them in milliseconds instead of
// synthesising them: first the set shipped with the program (made when it was built), then the
// one kept in the user's cache folder (made at an earlier start, for recipes the shipped set was
// not made from). A set is keyed by the recipes' text and by the code that synthesises them, so
// an edited recipe file or a changed synthesiser never reads an old set. A file that is missing,
// damaged or of another key reads as a miss (a damaged one with one warning, as is a shipped one
// that is missing) and the sounds are made again; nothing here ever fails the game.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/audio/ClipFile.h"

namespace engine {

/// Where a loaded set of clips came from.
enum class ClipSource { Made, Shipped, Cache };

class ClipCache final {
public:
    using ClipSet = ClipFile::ClipSet;

    /// Folder the sets are kept in; empty (the default) keeps nothing.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();
    /// The set made when the program was built, tried before the folder; empty (the default):
    /// the program ships none.
    static void SetShipped(std::filesystem::path file);
    static const std::filesystem::path& shipped();

    /// The key of a set made from `recipes` by this build's synthesis code.
    static std::uint64_t KeyFor(std::string_view recipes);
    /// Reads the set made for `key`, the shipped one before the folder's; false when neither can
    /// be used. `from` (when given) learns which one was read.
    static bool Read(std::uint64_t key, ClipSet& clips, ClipSource* from = nullptr);
    /// Stores `clips` under `key` in the folder, replacing the set stored before; quietly does
    /// nothing when the folder cannot be written.
    static void Write(std::uint64_t key, const ClipSet& clips);
    /// The file the folder's set is kept in.
    static std::filesystem::path FileFor();
};

}  // namespace engine
