#include "engine/audio/ClipCache.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/audio/SynthesisCodeId.h"
#include "engine/core/CacheFile.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// A static inside the function is built on first use, so the folder can be set during another
// file's static initialisation too.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path& Shipped() {
    static std::filesystem::path file;
    return file;
}

// FNV-1a over 64 bits. Passing an earlier result as `h` continues that hash, which is how KeyFor
// joins two texts into one key. The bytes are taken as unsigned, since a negative char would flip
// the upper bits of `h` as well.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// One line for a shipped set that could not be used: a missing or damaged file is a fault of the
// installation; a set made from other recipes (the recipe file was edited since) is expected.
void ReportShipped(const ClipFile::Result& shipped, bool keptRead) {
    const std::string file = Shipped().string();
    const char* then = keptRead ? "the sound cache's copy is used" : "the sounds are made again";
    switch (shipped.outcome) {
        case ClipFile::Outcome::Read: break;
        case ClipFile::Outcome::Missing:
            Debug::Warning(fmt::format("Shipped sounds: {} is missing; {}", file, then));
            break;
        case ClipFile::Outcome::Damaged:
            Debug::Warning(fmt::format("Shipped sounds: {} {}; {}", file, shipped.reason, then));
            break;
        case ClipFile::Outcome::OtherSet:
            Debug::DevLog(fmt::format("Shipped sounds: {} were made from other recipes; {}", file, then));
            break;
    }
}

}  // namespace

void ClipCache::SetFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
    // A copy killed between writing a set and renaming it leaves the part behind.
    if (!Folder().empty()) CacheFile::RemoveStaleTemporaries(Folder());
}
const std::filesystem::path& ClipCache::folder() { return Folder(); }

void ClipCache::SetShipped(std::filesystem::path file) { Shipped() = std::move(file); }
const std::filesystem::path& ClipCache::shipped() { return Shipped(); }

std::uint64_t ClipCache::KeyFor(std::string_view recipes) {
    // The code that makes the clips is part of the key: a changed synthesiser never reads an old
    // set, while every program built from the same code (the game, the tests, the tool that
    // makes the shipped set) shares one.
    return Fnv1a(COOPSHOT_SYNTHESIS_CODE_ID, Fnv1a(recipes));
}

std::filesystem::path ClipCache::FileFor() { return Folder() / "clips.bin"; }

bool ClipCache::Read(std::uint64_t key, ClipSet& clips, ClipSource* from) {
    ClipFile::Result shipped;
    if (!Shipped().empty()) {
        shipped = ClipFile::Read(Shipped(), key, clips);
        if (shipped.read()) {
            if (from) *from = ClipSource::Shipped;
            return true;
        }
    }
    ClipFile::Result kept;
    if (!Folder().empty()) kept = ClipFile::Read(FileFor(), key, clips);
    if (!Shipped().empty()) ReportShipped(shipped, kept.read());
    // One file holds the set of the last recipes; other recipes are simply a miss.
    if (kept.outcome == ClipFile::Outcome::Damaged)
        Debug::Warning(fmt::format("Sound cache: {} {}; the sounds are made again", FileFor().string(), kept.reason));
    if (kept.read() && from) *from = ClipSource::Cache;
    return kept.read();
}

void ClipCache::Write(std::uint64_t key, const ClipSet& clips) {
    if (Folder().empty()) return;
    // Written beside and renamed over, so a reader (another copy of the program) sees the old
    // set or the new one, never half of one.
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    if (!ClipFile::Write(FileFor(), key, clips))
        Debug::DevLog("Sound cache: " + Folder().string() + " cannot be written; sounds are made at every start");
}

}  // namespace engine
