/*
 * Stores one payload per file behind a 48-byte header and its key, and loads it back only when the
 * checks pass. Encode builds the bytes, and Write puts them in a temporary file that it renames
 * into place. Read wraps ReadChecked, which turns each failure into a Miss with an outcome and a
 * reason. Both directions share Header, PutTag and Sum, so changing one of them makes files
 * already on disk stop matching.
 */
#include "engine/core/CacheFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <regex>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr char kMagic[8] = {'C', 'O', 'O', 'P', 'C', 'A', 'C', 'H'};

// Laid out with no padding; written and read in this machine's byte order (a cache never
// travels between machines, and a file from another order fails its checks).
struct Header {
    char magic[8];
    std::uint32_t headerBytes;
    std::uint32_t version;
    char tag[8];
    std::uint32_t keyBytes;
    std::uint32_t reserved;
    std::uint64_t payloadBytes;
    std::uint64_t checksum;  // of the header (with this field zero), the key and the payload
};
// The fields add up to 8+4+4+8+4+4+8+8 = 48, which proves there is no padding; undefined padding
// bytes would otherwise enter the checksum and the file.
static_assert(sizeof(Header) == 48);

// Pads with zeros and cuts at 8, so tags compare as whole blocks: "abc" becomes abc and five
// zeros. A full tag has no terminator.
void PutTag(char (&out)[8], std::string_view tag) {
    std::memset(out, 0, sizeof out);
    std::memcpy(out, tag.data(), std::min(tag.size(), sizeof out));
}

// Zeroes the checksum in a copy because Encode calls this before that field is filled and
// ReadChecked after. Each result seeds the next part.
std::uint64_t Sum(const Header& head, std::string_view key, const char* payload, std::size_t bytes) {
    Header h = head;
    h.checksum = 0;
    std::uint64_t sum = CacheFile::Checksum(&h, sizeof h, 0x9e3779b97f4a7c15ull);
    sum = CacheFile::Checksum(key.data(), key.size(), sum);
    return CacheFile::Checksum(payload, bytes, sum);
}

// Reads exactly n bytes at `at`; false on a read error or an end that comes early.
bool ReadAt(int fd, char* out, std::size_t n, off_t at, std::string& reason) {
    // pread may return fewer bytes than asked, so the loop advances until n is used up; n of zero
    // succeeds at once.
    while (n > 0) {
        const ssize_t got = ::pread(fd, out, n, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            reason = fmt::format("cannot be read ({})", std::strerror(errno));
            return false;
        }
        // The size was checked beforehand, so an early end here means the file shrank while being
        // read.
        if (got == 0) {
            reason = "ends before the length it declares";
            return false;
        }
        out += got;
        n -= static_cast<std::size_t>(got);
        at += got;
    }
    return true;
}

// Owns a descriptor and closes it on each return or exception. Copying is off because two owners
// would close it twice; a negative value from a failed open is left alone.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

CacheFile::Result Miss(CacheFile::Outcome outcome, std::string reason) {
    CacheFile::Result r;
    r.outcome = outcome;
    r.reason = std::move(reason);
    return r;
}

// The order of checks decides the outcome: version and key are judged only after the checksum
// holds, so a corrupt header is not mistaken for an old layout or another key.
CacheFile::Result ReadChecked(const std::filesystem::path& file, const CacheFile::Kind& kind, std::string_view key) {
    using O = CacheFile::Outcome;
    // Not blocking: a pipe in the file's place must not hang the reader waiting for a writer.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    std::string reason;
    if (fd.get() < 0) {
        if (errno == ENOENT) return Miss(O::Missing, "no file");
        return Miss(O::Damaged, fmt::format("cannot be opened ({})", std::strerror(errno)));
    }
    // Asks the open descriptor, not the path, so type and size belong to the file being read even
    // if a Write renames a new one over it.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Miss(O::Damaged, fmt::format("cannot be read ({})", std::strerror(errno)));
    if (!S_ISREG(st.st_mode)) return Miss(O::Damaged, "is not a plain file");
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // Comes before the size checks because a file in the former format may be shorter than this
    // header or larger than this kind allows.
    if (!kind.formerMagic.empty() && size >= kind.formerMagic.size()) {
        std::string start(kind.formerMagic.size(), '\0');
        if (ReadAt(fd.get(), start.data(), start.size(), 0, reason) && start == kind.formerMagic)
            return Miss(O::Outdated, "was made by an earlier version");
    }
    if (size < sizeof(Header)) return Miss(O::Damaged, fmt::format("is {} bytes, shorter than its header", size));
    if (size > sizeof(Header) + CacheFile::kMaxKeyBytes + kind.maxPayload)
        return Miss(O::Damaged, fmt::format("is {} bytes, more than a cache file of this kind can be", size));

    Header head{};
    if (!ReadAt(fd.get(), reinterpret_cast<char*>(&head), sizeof head, 0, reason)) return Miss(O::Damaged, reason);
    char tag[8];
    PutTag(tag, kind.tag);
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || std::memcmp(head.tag, tag, sizeof tag) != 0)
        return Miss(O::Damaged, "is not a cache file of this kind");
    if (head.headerBytes != sizeof(Header)) return Miss(O::Damaged, "has a header of a wrong length");
    if (head.keyBytes > CacheFile::kMaxKeyBytes || head.payloadBytes > kind.maxPayload || head.reserved != 0)
        return Miss(O::Damaged, "declares lengths beyond what this kind can have");
    // The match must be exact: a 10-byte key and a 100-byte payload need 158 bytes, so a cut file
    // and one with extra bytes are both refused.
    if (sizeof(Header) + head.keyBytes + head.payloadBytes != size)
        return Miss(O::Damaged, fmt::format("is {} bytes, but declares {}", size,
                                            sizeof(Header) + head.keyBytes + head.payloadBytes));

    std::string stored(head.keyBytes, '\0');
    if (!ReadAt(fd.get(), stored.data(), stored.size(), sizeof(Header), reason)) return Miss(O::Damaged, reason);
    CacheFile::Result r;
    r.payload.resize(static_cast<std::size_t>(head.payloadBytes));
    if (!ReadAt(fd.get(), r.payload.data(), r.payload.size(), static_cast<off_t>(sizeof(Header) + head.keyBytes),
                reason))
        return Miss(O::Damaged, reason);
    // Sums the stored key, not the requested one; otherwise a sound file for another key would be
    // reported as damaged.
    if (Sum(head, stored, r.payload.data(), r.payload.size()) != head.checksum)
        return Miss(O::Damaged, "fails its checksum");
    // Whole and sound, but laid out by an older or newer build: not damage, just not ours to read.
    if (head.version != kind.version)
        return Miss(O::Outdated, fmt::format("has layout version {}, this build reads {}", head.version, kind.version));
    if (stored != key) return Miss(O::OtherKey, "was made for another key");
    r.outcome = O::Hit;
    return r;
}

// Keeps temporary names apart within one process; atomic, so two threads writing at once get
// different numbers.
std::atomic<unsigned> writeCount{0};

}  // namespace

std::size_t CacheFile::HeaderBytes() { return sizeof(Header); }

// 70 bytes go through as two 32-byte blocks, then bytes 64 to 69 singly. With no bytes the data
// pointer is not read, and the seed is still mixed. Changing any constant invalidates existing
// files.
std::uint64_t CacheFile::Checksum(const void* data, std::size_t bytes, std::uint64_t seed) {
    // Four independent lanes of 64-bit multiply-mix (quick over megabytes), folded at the end.
    const auto* p = static_cast<const unsigned char*>(data);
    constexpr std::uint64_t kPrime = 0x100000001b3ull, kMix = 0xff51afd7ed558ccdull;
    std::uint64_t lane[4] = {seed, seed ^ 0x243f6a8885a308d3ull, seed ^ 0x13198a2e03707344ull,
                             seed ^ 0xa4093822299f31d0ull};
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        for (int l = 0; l < 4; ++l) {
            std::uint64_t w = 0;
            std::memcpy(&w, p + i + 8 * static_cast<std::size_t>(l), 8);
            lane[l] = (lane[l] ^ w) * kMix;
            // Multiplying carries changes only towards the high bits; the shift brings them back
            // down for the next round.
            lane[l] ^= lane[l] >> 29;
        }
    }
    std::uint64_t h = lane[0] ^ (lane[1] * kPrime) ^ (lane[2] * kMix) ^ (lane[3] * 31);
    for (; i < bytes; ++i) h = (h ^ p[i]) * kPrime;
    h ^= bytes;
    h ^= h >> 33;
    h *= kMix;
    h ^= h >> 33;
    return h;
}

CacheFile::Result CacheFile::Read(const std::filesystem::path& file, const Kind& kind, std::string_view key) {
    try {
        return ReadChecked(file, kind, key);
    } catch (const std::exception& e) {
        return Miss(Outcome::Damaged, fmt::format("cannot be read ({})", e.what()));
    } catch (...) {
        return Miss(Outcome::Damaged, "cannot be read");
    }
}

std::vector<char> CacheFile::Encode(const Kind& kind, std::string_view key, const void* payload,
                                    std::size_t payloadBytes) {
    // Zeroing matters for `reserved`, which the reader requires to be zero. Limits are not checked
    // here; Write does that first.
    Header head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.headerBytes = sizeof(Header);
    head.version = kind.version;
    PutTag(head.tag, kind.tag);
    head.keyBytes = static_cast<std::uint32_t>(key.size());
    head.payloadBytes = payloadBytes;
    head.checksum = Sum(head, key, static_cast<const char*>(payload), payloadBytes);
    std::vector<char> bytes(sizeof head + key.size() + payloadBytes);
    std::memcpy(bytes.data(), &head, sizeof head);
    // An empty key may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!key.empty()) std::memcpy(bytes.data() + sizeof head, key.data(), key.size());
    if (payloadBytes) std::memcpy(bytes.data() + sizeof head + key.size(), payload, payloadBytes);
    return bytes;
}

bool CacheFile::Write(const std::filesystem::path& file, const Kind& kind, std::string_view key, const void* payload,
                      std::size_t payloadBytes) {
    try {
        // The same limits as in ReadChecked, so no file is written that the reader would refuse
        // for its size.
        if (key.size() > kMaxKeyBytes || payloadBytes > kind.maxPayload) return false;
        const std::vector<char> bytes = Encode(kind, key, payload, payloadBytes);
        // In process 812 the third write of "a.bin" uses "a.bin.812.2.part". Staying in the same
        // folder keeps the rename within one filesystem. IsTemporaryName must recognise this form.
        const std::filesystem::path part =
            file.string() + fmt::format(".{}.{}.part", ::getpid(), writeCount.fetch_add(1));
        // O_EXCL makes an existing file of that name a failure instead of overwriting it.
        Fd fd(::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (fd.get() < 0) return false;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) continue;
            // Stops on an error or a zero-byte write; the short count is then caught below and the
            // partial file removed.
            if (put <= 0) break;
            done += static_cast<std::size_t>(put);
        }
        std::error_code ec;
        if (done != bytes.size()) {
            std::filesystem::remove(part, ec);
            return false;
        }
        std::filesystem::rename(part, file, ec);
        if (ec) {
            std::filesystem::remove(part, ec);
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Needs a letters-only extension before the numbers and no leading dot: "a.bin.812.2.part"
// matches, "a.bin" does not.
bool CacheFile::IsTemporaryName(std::string_view name) {
    // "<file>.<process>.<count>.part", and the ".tmp" and one-number forms earlier builds left.
    static const std::regex ours(R"(^[^.][^/]*\.[A-Za-z]+\.[0-9]+(\.[0-9]+)?\.(part|tmp)$)");
    return std::regex_match(name.begin(), name.end(), ours);
}

int CacheFile::RemoveStaleTemporaries(const std::filesystem::path& folder,
                                      std::filesystem::file_time_type::duration age) {
    int removed = 0;
    try {
        std::error_code ec;
        const auto now = std::filesystem::file_time_type::clock::now();
        // Collected first and removed afterwards, since deleting entries during the walk may
        // affect what the iterator sees.
        std::vector<std::filesystem::path> stale;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::filesystem::directory_entry& e = *it;
            std::error_code fec;
            // is_regular_file follows links, hence the separate symlink test.
            if (!e.is_regular_file(fec) || e.is_symlink(fec) || !IsTemporaryName(e.path().filename().string()))
                continue;
            const auto written = e.last_write_time(fec);
            // The age spares files another process is still writing: at the default minute, one
            // written 30 seconds ago stays and one from 90 seconds ago goes.
            if (!fec && now - written > age) stale.push_back(e.path());
        }
        for (const auto& p : stale) removed += std::filesystem::remove(p, ec) ? 1 : 0;
    } catch (...) {}
    return removed;
}

}  // namespace engine
