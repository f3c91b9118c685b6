#pragma once
// The ways a cache file goes wrong on a real disk, as a table both caches' tests run through:
// cut short, bytes changed in each part of it, a huge file, something else in its place.
// Header-only, so a module's tests can use it without linking the rest of the test support.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/CacheFile.h"
#include "engine/core/Debug.h"

namespace engine::testing {

struct CacheDamage {
    std::string name;
    /// Damages the (whole, sound) cache file at the path.
    std::function<void(const std::filesystem::path&)> apply;
    /// Whether a file that reads again can be written in its place afterwards.
    bool rewritable = true;
};

inline void FlipByteAt(const std::filesystem::path& file, std::uintmax_t at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    char c = 0;
    f.read(&c, 1);
    f.seekp(static_cast<std::streamoff>(at));
    c = static_cast<char>(c ^ 0x5a);
    f.write(&c, 1);
}

/// `keyBytes`: the length of the key the cache stores (its payload starts after it);
/// `payloadOffsets`: places inside the payload worth changing (a field the reader trusts).
inline std::vector<CacheDamage> CacheDamages(std::size_t keyBytes, std::vector<std::uintmax_t> payloadOffsets) {
    namespace fs = std::filesystem;
    const std::uintmax_t head = engine::CacheFile::HeaderBytes();
    std::vector<CacheDamage> out = {
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"cut_in_header", [](const fs::path& f) { fs::resize_file(f, 20); }},
        {"cut_in_half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"last_byte_gone", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
        {"a_byte_more", [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << 'x'; }},
        {"magic", [](const fs::path& f) { FlipByteAt(f, 0); }},
        {"layout_version", [](const fs::path& f) { FlipByteAt(f, 12); }},
        {"kind", [](const fs::path& f) { FlipByteAt(f, 16); }},
        {"key_length", [](const fs::path& f) { FlipByteAt(f, 24); }},
        {"payload_length", [](const fs::path& f) { FlipByteAt(f, 32); }},
        {"payload_length_huge", [](const fs::path& f) { FlipByteAt(f, 38); }},
        {"checksum", [](const fs::path& f) { FlipByteAt(f, 40); }},
        {"key", [=](const fs::path& f) { FlipByteAt(f, head + keyBytes / 2); }},
        {"last_byte", [](const fs::path& f) { FlipByteAt(f, fs::file_size(f) - 1); }},
        // Sparse: costs no disk, and must cost no memory or time either.
        {"huge", [](const fs::path& f) { fs::resize_file(f, std::uintmax_t{3} << 30); }},
        {"folder_in_its_place",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directories(f / "inside");
         },
         false},
        {"link_to_a_device",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_symlink("/dev/zero", f);
         }},
        {"link_to_a_folder",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_symlink(f.parent_path().parent_path(), f);
         }},
        {"pipe_in_its_place",
         [](const fs::path& f) {
             fs::remove(f);
             ::mkfifo(f.c_str(), 0600);
         }},
    };
    for (std::size_t i = 0; i < payloadOffsets.size(); ++i) {
        const std::uintmax_t at = head + keyBytes + payloadOffsets[i];
        out.push_back({"payload_" + std::to_string(i), [=](const fs::path& f) { FlipByteAt(f, at); }});
    }
    return out;
}

/// Counts the warnings written while it lives.
class WarningCounter final {
public:
    WarningCounter() {
        engine::Debug::SetSink([this](engine::Debug::Level level, const std::string& line) {
            if (level == engine::Debug::Level::Warning) lines.push_back(line);
        });
    }
    ~WarningCounter() { engine::Debug::SetSink(nullptr); }
    WarningCounter(const WarningCounter&) = delete;
    WarningCounter& operator=(const WarningCounter&) = delete;
    std::vector<std::string> lines;
};

}  // namespace engine::testing
