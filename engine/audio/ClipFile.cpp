/*
 * Converts a set of clips to and from one flat run of bytes, which CacheFile stores and loads
 * under a key. Write packs the clip count and then the clips field by field through Writer; Read
 * gets the payload back from CacheFile and Unpack takes it apart through Reader. Nothing in the
 * bytes names a field, so the order and width of the puts in Write and the gets in Unpack have to
 * change together. CacheFile's outcomes and exceptions alike end as an Outcome with a reason.
 */
#include "engine/audio/ClipFile.h"

#include <cstring>
#include <exception>
#include <vector>

#include <fmt/format.h>

#include "engine/core/CacheFile.h"

namespace engine {
namespace {

// Bumped whenever the payload's layout changes.
constexpr std::uint32_t kVersion = 2;
// Bounds that no set of ours comes near; a file beyond them is not ours to read.
constexpr std::uint32_t kMaxClips = 4096;
constexpr std::uint32_t kMaxName = 256;
// 5,760,000 values; GetFloats holds samples and peaks to this same limit.
constexpr std::uint64_t kMaxSamples = 48000ull * 120;
// Sets were kept under a bare "COOPCLP1" mark before they had the cache header.
constexpr CacheFile::Kind kKind{"clips", kVersion, 256ull << 20, "COOPCLP1"};

// The key is padded to 16 hex digits, so 0x2a becomes "clips 000000000000002a". Read and Write
// must build the text the same way, or a file would not match its own key.
std::string KeyText(std::uint64_t key) { return fmt::format("clips {:016x}", key); }

class Writer {
public:
    // Copies the value's bytes as they lie in memory, so T must be trivially copyable, and the
    // file has the machine's byte order. Callers cast sizes and flags to fixed-width types to pin
    // the layout.
    template <class T>
    void Put(const T& value) {
        const auto* p = reinterpret_cast<const char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void PutBytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const char*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    // A 64-bit count goes ahead of the raw values: two floats take 8 + 8 = 16 bytes.
    void PutFloats(const std::vector<float>& v) {
        Put(static_cast<std::uint64_t>(v.size()));
        PutBytes(v.data(), v.size() * sizeof(float));
    }
    std::vector<char> bytes;
};

// Walks the payload from front to back; a getter that would pass the end returns false and copies
// nothing. It only refers to the bytes, so they must outlive it.
class Reader {
public:
    explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        // at_ never passes the size, so this unsigned subtraction cannot wrap.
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
        // The count is checked against the bytes that are left before the resize, so a damaged
        // count cannot ask for a huge buffer. Dividing avoids the overflow that n * sizeof(float)
        // could have: with 10 bytes left, 2 floats fit and a count of 3 is refused.
        if (!Get(n) || n > kMaxSamples || (bytes_.size() - at_) / sizeof(float) < n) return false;
        v.resize(static_cast<std::size_t>(n));
        return GetBytes(v.data(), v.size() * sizeof(float));
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<char>& bytes_;
    std::size_t at_ = 0;
};

ClipFile::Result ResultOf(ClipFile::Outcome outcome, std::string reason = {}) { return {outcome, std::move(reason)}; }

// Fills a local set and moves it into `clips` only after the last check, so a failure at any clip
// leaves the caller's set as it was.
ClipFile::Result Unpack(const std::vector<char>& payload, ClipFile::ClipSet& clips) {
    using O = ClipFile::Outcome;
    Reader r(payload);
    std::uint32_t count = 0;
    if (!r.Get(count) || count > kMaxClips) return ResultOf(O::Damaged, "declares more clips than a set can have");
    ClipFile::ClipSet set;
    for (std::uint32_t i = 0; i < count; ++i) {
        AudioClip clip;
        std::uint32_t nameLength = 0;
        std::uint8_t loopable = 0, soundClass = 0;
        if (!r.Get(nameLength) || nameLength > kMaxName)
            return ResultOf(O::Damaged, "holds a clip name of a wrong length");
        clip.name.resize(nameLength);
        // The gets follow the order of Write, and the chain stops at the first failure, so each
        // range check sees a value that was really read. The class must be in range here because
        // it indexes kSoundClasses below.
        if (!r.GetBytes(clip.name.data(), nameLength) || !r.Get(clip.sampleRate) || !r.Get(loopable) ||
            !r.Get(soundClass) || soundClass >= kSoundClasses.size() || clip.sampleRate <= 0 ||
            clip.sampleRate > 384000 || loopable > 1 || !r.GetFloats(clip.samples) || !r.GetFloats(clip.peaks))
            return ResultOf(O::Damaged, fmt::format("holds a clip that cannot be read (clip {})", i + 1));
        clip.loopable = loopable != 0;
        clip.soundClass = kSoundClasses[soundClass];
        // The set needs the name twice, as key and inside the clip, and the clip is moved away in
        // the same call, so the key is copied first.
        std::string name = clip.name;
        if (!set.emplace(std::move(name), std::move(clip)).second) return ResultOf(O::Damaged, "holds one clip twice");
    }
    // Bytes left over mean that the count and the content disagree, so the clips read so far are
    // not used either.
    if (!r.atEnd()) return ResultOf(O::Damaged, "holds more than its clips");
    clips = std::move(set);
    return ResultOf(O::Read);
}

}  // namespace

ClipFile::Result ClipFile::Read(const std::filesystem::path& file, std::uint64_t key, ClipSet& clips) {
    try {
        const CacheFile::Result read = CacheFile::Read(file, kKind, KeyText(key));
        switch (read.outcome) {
            // A hit only vouches for the file as a whole; Unpack can still turn it into Damaged.
            case CacheFile::Outcome::Hit: return Unpack(read.payload, clips);
            case CacheFile::Outcome::Missing: return ResultOf(Outcome::Missing, read.reason);
            case CacheFile::Outcome::OtherKey:
            case CacheFile::Outcome::Outdated: return ResultOf(Outcome::OtherSet, read.reason);
            case CacheFile::Outcome::Damaged: break;
        }
        return ResultOf(Outcome::Damaged, read.reason);
    } catch (const std::exception& e) {
        // Covers a failed allocation while unpacking, for one; `clips` is still untouched then,
        // since Unpack hands over its set last.
        return ResultOf(Outcome::Damaged, fmt::format("cannot be read ({})", e.what()));
    } catch (...) {
        return ResultOf(Outcome::Damaged, "cannot be read");
    }
}

bool ClipFile::Write(const std::filesystem::path& file, std::uint64_t key, const ClipSet& clips) {
    try {
        Writer w;
        w.Put(static_cast<std::uint32_t>(clips.size()));
        // The map goes in key order, so equal sets pack to equal bytes. The map's key itself is
        // not written: Unpack keys each clip by clip.name, so the two must agree for the set to
        // come back the same.
        for (const auto& [name, clip] : clips) {
            w.Put(static_cast<std::uint32_t>(clip.name.size()));
            w.PutBytes(clip.name.data(), clip.name.size());
            w.Put(clip.sampleRate);
            w.Put(static_cast<std::uint8_t>(clip.loopable ? 1 : 0));
            // Unpack turns this back into a class by its place in kSoundClasses, which makes the
            // order of that table part of the file's layout.
            w.Put(static_cast<std::uint8_t>(SoundClassIndex(clip.soundClass)));
            w.PutFloats(clip.samples);
            w.PutFloats(clip.peaks);
        }
        return CacheFile::Write(file, kKind, KeyText(key), w.bytes.data(), w.bytes.size());
    } catch (...) {
        return false;  // out of memory while packing
    }
}

}  // namespace engine
