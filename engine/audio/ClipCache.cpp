#include "engine/audio/ClipCache.h"

#include <unistd.h>

#include <cstring>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/SynthesisCodeId.h"
#include "engine/core/CacheFile.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// Bumped whenever the payload's layout changes.
constexpr std::uint32_t kVersion = 2;
// Bounds that no set of ours comes near; a file beyond them is not ours to read.
constexpr std::uint32_t kMaxClips = 4096;
constexpr std::uint32_t kMaxName = 256;
constexpr std::uint64_t kMaxSamples = 48000ull * 120;
// Sets were kept under a bare "COOPCLP1" mark before they had the cache header.
constexpr CacheFile::Kind kKind{"clips", kVersion, 256ull << 20, "COOPCLP1"};

std::string KeyText(std::uint64_t key) { return fmt::format("clips {:016x}", key); }

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

class Writer {
public:
    template <class T>
    void Put(const T& value) {
        const auto* p = reinterpret_cast<const char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void PutBytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const char*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    void PutFloats(const std::vector<float>& v) {
        Put(static_cast<std::uint64_t>(v.size()));
        PutBytes(v.data(), v.size() * sizeof(float));
    }
    std::vector<char> bytes;
};

class Reader {
public:
    explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetBytes(void* out, std::size_t n) {
        if (bytes_.size() - at_ < n) return false;
        if (n == 0) return true;  // an empty name or clip: nothing to copy (and no buffer to copy to)
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool GetFloats(std::vector<float>& v) {
        std::uint64_t n = 0;
        if (!Get(n) || n > kMaxSamples || (bytes_.size() - at_) / sizeof(float) < n) return false;
        v.resize(static_cast<std::size_t>(n));
        return GetBytes(v.data(), v.size() * sizeof(float));
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<char>& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

void ClipCache::SetFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
    // A copy killed between writing a set and renaming it leaves the part behind.
    if (!Folder().empty()) CacheFile::RemoveStaleTemporaries(Folder());
}
const std::filesystem::path& ClipCache::folder() { return Folder(); }

std::uint64_t ClipCache::KeyFor(std::string_view recipes) {
    // The code that makes the clips is part of the key: a changed synthesiser never reads an old
    // set, while every program built from the same code (the game, the tests) shares one.
    return Fnv1a(COOPSHOT_SYNTHESIS_CODE_ID, Fnv1a(recipes));
}

std::filesystem::path ClipCache::FileFor() { return Folder() / "clips.bin"; }

bool ClipCache::Read(std::uint64_t key, ClipSet& clips) {
    if (Folder().empty()) return false;
    const std::filesystem::path file = FileFor();
    auto warn = [&](std::string_view why) {
        Debug::Warning(fmt::format("Sound cache: {} {}; the sounds are made again", file.string(), why));
        return false;
    };
    try {
        const CacheFile::Result read = CacheFile::Read(file, kKind, KeyText(key));
        // One file holds the set of the last recipes; other recipes are simply a miss.
        if (read.outcome == CacheFile::Outcome::Missing || read.outcome == CacheFile::Outcome::OtherKey ||
            read.outcome == CacheFile::Outcome::Outdated)
            return false;
        if (!read.hit()) return warn(read.reason);
        Reader r(read.payload);
        std::uint32_t count = 0;
        if (!r.Get(count) || count > kMaxClips) return warn("declares more clips than a set can have");
        ClipSet set;
        for (std::uint32_t i = 0; i < count; ++i) {
            AudioClip clip;
            std::uint32_t nameLength = 0;
            std::uint8_t loopable = 0, soundClass = 0;
            if (!r.Get(nameLength) || nameLength > kMaxName) return warn("holds a clip name of a wrong length");
            clip.name.resize(nameLength);
            if (!r.GetBytes(clip.name.data(), nameLength) || !r.Get(clip.sampleRate) || !r.Get(loopable) ||
                !r.Get(soundClass) || soundClass >= kSoundClasses.size() || clip.sampleRate <= 0 ||
                clip.sampleRate > 384000 || loopable > 1 || !r.GetFloats(clip.samples) || !r.GetFloats(clip.peaks))
                return warn(fmt::format("holds a clip that cannot be read (clip {})", i + 1));
            clip.loopable = loopable != 0;
            clip.soundClass = kSoundClasses[soundClass];
            std::string name = clip.name;
            if (!set.emplace(std::move(name), std::move(clip)).second) return warn("holds one clip twice");
        }
        if (!r.atEnd()) return warn("holds more than its clips");
        clips = std::move(set);
        return true;
    } catch (const std::exception& e) {
        return warn(fmt::format("cannot be read ({})", e.what()));
    } catch (...) {
        return warn("cannot be read");
    }
}

void ClipCache::Write(std::uint64_t key, const ClipSet& clips) {
    if (Folder().empty()) return;
    try {
        WriteSet(key, clips);
    } catch (...) {
        // Out of memory while packing: the cache only saves time.
    }
}

void ClipCache::WriteSet(std::uint64_t key, const ClipSet& clips) {
    Writer w;
    w.Put(static_cast<std::uint32_t>(clips.size()));
    for (const auto& [name, clip] : clips) {
        w.Put(static_cast<std::uint32_t>(clip.name.size()));
        w.PutBytes(clip.name.data(), clip.name.size());
        w.Put(clip.sampleRate);
        w.Put(static_cast<std::uint8_t>(clip.loopable ? 1 : 0));
        w.Put(static_cast<std::uint8_t>(SoundClassIndex(clip.soundClass)));
        w.PutFloats(clip.samples);
        w.PutFloats(clip.peaks);
    }
    // Written beside and renamed over, so a reader (another copy of the program) sees the old
    // set or the new one, never half of one.
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    if (!CacheFile::Write(FileFor(), kKind, KeyText(key), w.bytes.data(), w.bytes.size()))
        Debug::DevLog("Sound cache: " + Folder().string() + " cannot be written; sounds are made at every start");
}

}  // namespace engine
