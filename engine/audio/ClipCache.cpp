/*
 * Stores one set of clips as a flat binary file: magic, key and clip count, then for each clip its
 * name, sample rate, loop flag, class index, samples and peaks. Nothing in the file describes
 * these fields, so Write and Read must go through them in the same order and with the same types.
 * Both work on the folder held by Folder() and do nothing while it is empty.
 */
#include "engine/audio/ClipCache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/SynthesisCodeId.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'C', 'O', 'O', 'P', 'C', 'L', 'P', '1'};
// Bounds that no set of ours comes near; a file beyond them is not ours to read.
constexpr std::uint32_t kMaxClips = 4096;
constexpr std::uint32_t kMaxName = 256;
// Counts values, 5,760,000 at most (120 seconds at 48 kHz), and bounds the peaks as well as the
// samples.
constexpr std::uint64_t kMaxSamples = 48000ull * 120;

// A static inside the function is built on first use, so the folder can be set during another
// file's static initialisation too.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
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

class Writer {
public:
    // Copies the value's raw bytes in the machine's own byte order, so it suits plain numbers
    // only; strings and vectors go through PutBytes and PutFloats, behind their length.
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
    // Keeps a reference, so `bytes` must outlive the reader.
    explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        // at_ never passes the end, so the subtraction cannot wrap; adding the size to at_ instead
        // could overflow in the variants with a length.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetBytes(void* out, std::size_t n) {
        if (bytes_.size() - at_ < n) return false;
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool GetFloats(std::vector<float>& v) {
        std::uint64_t n = 0;
        // The count is checked before the resize, so a damaged one cannot ask for a huge buffer.
        // Dividing the bytes left avoids overflow: 10 bytes hold 2 floats, so a count of 3 fails.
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

void ClipCache::SetFolder(std::filesystem::path folder) { Folder() = std::move(folder); }
const std::filesystem::path& ClipCache::folder() { return Folder(); }

std::uint64_t ClipCache::KeyFor(std::string_view recipes) {
    // The code that makes the clips is part of the key: a changed synthesiser never reads an old
    // set, while every program built from the same code (the game, the tests) shares one.
    return Fnv1a(COOPSHOT_SYNTHESIS_CODE_ID, Fnv1a(recipes));
}

std::filesystem::path ClipCache::FileFor() { return Folder() / "clips.bin"; }

bool ClipCache::Read(std::uint64_t key, ClipSet& clips) {
    if (Folder().empty()) return false;
    std::ifstream in(FileFor(), std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Reader r(bytes);
    char magic[sizeof(kMagic)];
    std::uint64_t storedKey = 0;
    std::uint32_t count = 0;
    if (!r.GetBytes(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) return false;
    if (!r.Get(storedKey) || storedKey != key || !r.Get(count) || count > kMaxClips) return false;
    // Filled on the side, so a file that fails halfway leaves the caller's clips untouched.
    ClipSet read;
    for (std::uint32_t i = 0; i < count; ++i) {
        AudioClip clip;
        std::uint32_t nameLength = 0;
        std::uint8_t loopable = 0, soundClass = 0;
        if (!r.Get(nameLength) || nameLength > kMaxName) return false;
        clip.name.resize(nameLength);
        // The chain stops at the first field that fails, and the class index is checked here
        // because it picks an entry of kSoundClasses below.
        if (!r.GetBytes(clip.name.data(), nameLength) || !r.Get(clip.sampleRate) || !r.Get(loopable) ||
            !r.Get(soundClass) || soundClass >= kSoundClasses.size() || clip.sampleRate <= 0 ||
            !r.GetFloats(clip.samples) || !r.GetFloats(clip.peaks))
            return false;
        clip.loopable = loopable != 0;
        clip.soundClass = kSoundClasses[soundClass];
        // A separate copy for the map key, as the clip is moved in the same call and takes its own
        // name along.
        std::string name = clip.name;
        read.emplace(std::move(name), std::move(clip));
    }
    // Bytes left over mean the file is not what Write produced, so it counts as a miss.
    if (!r.atEnd()) return false;
    clips = std::move(read);
    return true;
}

void ClipCache::Write(std::uint64_t key, const ClipSet& clips) {
    if (Folder().empty()) return;
    Writer w;
    w.PutBytes(kMagic, sizeof(kMagic));
    w.Put(key);
    w.Put(static_cast<std::uint32_t>(clips.size()));
    for (const auto& [name, clip] : clips) {
        // The clip's own name is stored, not the map key, and Read uses it as the key. The two
        // must agree for a set to come back unchanged.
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
    // The error is not looked at here: if the folder is missing, opening the file below fails and
    // reports it.
    std::filesystem::create_directories(Folder(), ec);
    const std::filesystem::path file = FileFor();
    // The process id keeps two running programs from writing the same part file; process 123
    // writes clips.bin.123.part.
    const std::filesystem::path part = file.string() + fmt::format(".{}.part", ::getpid());
    {
        // The block around the stream closes it before the rename, so the buffered bytes are
        // written out first.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(w.bytes.data(), static_cast<std::streamsize>(w.bytes.size()))) {
            std::filesystem::remove(part, ec);
            Debug::DevLog("Sound cache: " + Folder().string() + " cannot be written; sounds are made at every start");
            return;
        }
    }
    std::filesystem::rename(part, file, ec);
    // When the rename fails the old set stays in place and only the part file is cleared away.
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace engine
