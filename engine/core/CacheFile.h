#pragma once
// One file of a cache: a hint that saves time, never a source of truth. Every file starts with a
// fixed header (what kind of cache, which version of its layout, how long the key and the
// payload are), then the key it was made for, then the payload; one checksum covers all three.
// Reading checks each header field against what this reader supports and against the file's
// real size before anything is allocated, reads no more than the header declares, and compares
// the stored key with the one asked for, so a renamed or swapped file is a miss too. Nothing
// here throws: whatever goes wrong (no file, a folder or a device in its place, a read error,
// a huge or cut file, bad values) comes back as a miss with the reason.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CacheFile final {
public:
    /// What a file must be to be read: the kind's tag (up to 8 characters), its layout version,
    /// the key the payload was made for, and the largest payload the reader believes.
    struct Kind {
        std::string_view tag;
        std::uint32_t version = 0;
        std::uint64_t maxPayload = 0;
        /// How files of this cache began before they had this header (empty: none); such a
        /// file is Outdated, not Damaged.
        std::string_view formerMagic = {};
    };

    enum class Outcome {
        Hit,       ///< the payload is the one made for the key
        Missing,   ///< no file there: a cold cache, nothing to say
        OtherKey,  ///< a whole, sound file, made for another key
        Outdated,  ///< made by another version of the program (another layout): not damage
        Damaged,   ///< anything else: the reason says what
    };
    struct Result {
        Outcome outcome = Outcome::Missing;
        std::string reason;
        std::vector<char> payload;
        bool hit() const { return outcome == Outcome::Hit; }
    };

    /// The longest key a file may carry.
    static constexpr std::uint32_t kMaxKeyBytes = 4096;
    /// Bytes before the key.
    static std::size_t HeaderBytes();

    static Result Read(const std::filesystem::path& file, const Kind& kind, std::string_view key);

    /// Writes the file whole: beside it under a temporary name of our own, then renamed over it,
    /// so a reader sees the old file or the new one, never half of one. False when it could not
    /// be written (the cache then just saves no time).
    static bool Write(const std::filesystem::path& file, const Kind& kind, std::string_view key, const void* payload,
                      std::size_t payloadBytes);

    /// The bytes Write puts in a file (for tests and the fuzz target).
    static std::vector<char> Encode(const Kind& kind, std::string_view key, const void* payload,
                                    std::size_t payloadBytes);

    /// Whether `name` is a temporary file Write makes (and a crash may leave behind).
    static bool IsTemporaryName(std::string_view name);
    /// Removes the temporary files of ours in `folder` last written more than `age` ago (a
    /// writer that was killed between writing and renaming); answers how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder,
                                      std::filesystem::file_time_type::duration age = std::chrono::minutes(1));

    /// A quick 64-bit checksum of bytes, chained through `seed`.
    static std::uint64_t Checksum(const void* data, std::size_t bytes, std::uint64_t seed);
};

}  // namespace engine
