/*
 * Keeps drawn SVG pictures on disk as runs of equal pixels, so they can be loaded instead of drawn
 * again. The SVG text, size, flips and rasteriser version identify a picture; Load reads and
 * decodes it, Store packs and writes it, and CacheFile handles the file around the payload. All
 * calls share one static folder, which must be set first, since Worth refuses everything while it
 * is empty. A failed Load returns nullptr, which leaves the drawing to the caller.
 */
#include "engine/device/sdl/RasterDiskCache.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/CacheFile.h"
#include "engine/core/Debug.h"

namespace engine::sdl {
namespace {

// Bumped whenever the payload's layout changes; part of the file's name and checked inside.
constexpr std::uint32_t kVersion = 2;

// The payload: what the picture is, then its runs of equal pixels, row after row.
struct Picture {
    // Copied to and from the payload as raw memory: 16 bytes without padding, in the machine's own
    // byte order.
    std::uint32_t format, width, height, runs;
};

struct Run {
    std::uint32_t count, pixel;
};

// The pixel layouts a raster of ours is ever kept in (four bytes a pixel).
bool KnownFormat(std::uint32_t format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888 ||
           format == SDL_PIXELFORMAT_RGBA8888 || format == SDL_PIXELFORMAT_BGRA8888;
}

// The limit allows one run per pixel: a 100x50 picture may take 16 + 5000 * 8 = 40016 bytes.
// Negative sizes count as 0, and widening before the product keeps it from overflowing an int.
engine::CacheFile::Kind KindFor(int w, int h) {
    // No file may hold more runs than the picture has pixels.
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(std::max(w, 0)) * static_cast<std::uint64_t>(std::max(h, 0));
    return {"raster", kVersion, sizeof(Picture) + pixels * sizeof(Run)};
}

std::string Rasteriser() {
    // Another version of the rasteriser may draw the same text differently.
    return fmt::format("SDL_image {}.{}.{} format {}", SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION,
                       SDL_IMAGE_PATCHLEVEL, kVersion);
}

// The rasteriser's checksum goes into that of the text, so another SDL_image version leads to
// other file names and the old files are not found.
std::uint64_t SvgHash(const std::string& svg) {
    const std::string rasteriser = Rasteriser();
    return engine::CacheFile::Checksum(svg.data(), svg.size(),
                                       engine::CacheFile::Checksum(rasteriser.data(), rasteriser.size(), 0));
}

// What a file is made for, stored inside it: a file renamed or copied over another is a miss.
std::string KeyFor(std::uint64_t hash, int w, int h, bool flipX, bool flipY) {
    return fmt::format("{:016x} {}x{}{}{} {}", hash, w, h, flipX ? "h" : "", flipY ? "v" : "", Rasteriser());
}

// Store reads this form back with sscanf, so the two must change together. Hash 1f at 640x480 with
// both flips gives 000000000000001f-640x480hv.raster.
std::string Name(std::uint64_t hash, int w, int h, bool flipX, bool flipY) {
    return fmt::format("{:016x}-{}x{}{}{}.raster", hash, w, h, flipX ? "h" : "", flipY ? "v" : "");
}

void Warn(const std::filesystem::path& file, std::string_view why) {
    engine::Debug::Warning(fmt::format("Raster cache: {} {}; the picture is drawn again", file.string(), why));
}

// Checks size, layout and run count before it makes a surface, so a damaged header costs no
// allocation. Returns a surface the caller must free, or nullptr with `why` set.
SDL_Surface* Decode(const std::vector<char>& payload, int w, int h, std::string& why) {
    Picture pic{};
    if (payload.size() < sizeof pic) {
        why = "has no picture";
        return nullptr;
    }
    std::memcpy(&pic, payload.data(), sizeof pic);
    if (pic.width != static_cast<std::uint32_t>(w) || pic.height != static_cast<std::uint32_t>(h)) {
        why = fmt::format("holds a {}x{} picture, not {}x{}", pic.width, pic.height, w, h);
        return nullptr;
    }
    if (!KnownFormat(pic.format)) {
        why = fmt::format("holds pixels of an unknown layout ({:#x})", pic.format);
        return nullptr;
    }
    const std::uint64_t total = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    // The length must match exactly: 3 runs need 16 + 3 * 8 = 40 bytes. The product is taken in 64
    // bits so that a large count cannot wrap around to a matching length.
    if (pic.runs > total || payload.size() != sizeof pic + static_cast<std::uint64_t>(pic.runs) * sizeof(Run)) {
        why = "declares more runs than it holds";
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pic.format);
    if (!s || s->format->BytesPerPixel != 4) {
        if (s) SDL_FreeSurface(s);
        why = "holds a picture that cannot be made here";
        return nullptr;
    }
    // Runs fill the picture row after row; they must cover it exactly.
    std::uint64_t at = 0;
    const char* next = payload.data() + sizeof pic;
    for (std::uint32_t i = 0; i < pic.runs; ++i, next += sizeof(Run)) {
        Run r{};
        std::memcpy(&r, next, sizeof r);
        // This test bounds the writes below, so it has to come before them. The sum is 64-bit and
        // cannot wrap.
        if (r.count == 0 || at + r.count > total) {
            SDL_FreeSurface(s);
            why = "has runs that do not fit the picture";
            return nullptr;
        }
        // A run may cross row ends while the surface's rows may have padding, so it is written
        // piece by piece. In a picture 10 wide, a run of 15 from position 7 fills 3, 10 and 2
        // pixels.
        for (std::uint32_t left = r.count; left > 0;) {
            const auto y = static_cast<int>(at / static_cast<std::uint64_t>(w));
            const auto x = static_cast<int>(at % static_cast<std::uint64_t>(w));
            const auto n = std::min<std::uint32_t>(left, static_cast<std::uint32_t>(w - x));
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            std::fill(row + x, row + x + n, r.pixel);
            left -= n;
            at += n;
        }
    }
    if (at != total) {
        SDL_FreeSurface(s);
        why = "has runs that do not cover the picture";
        return nullptr;
    }
    return s;
}

// A static inside the function is built on first use, so it is ready whatever the order of static
// initialisation.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// Oldest files go first until the folder fits its budget.
void Trim(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::uintmax_t total = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        total += it->file_size(fec);
        files.emplace_back(it->last_write_time(fec), it->path());
    }
    if (total <= RasterDiskCache::kMaxFolderBytes) return;
    // Pairs sort by time first; the path only breaks ties.
    std::sort(files.begin(), files.end());
    for (const auto& [time, path] : files) {
        // Trimming starts above the budget but goes down to half of it, so the next few files do
        // not make it due again.
        if (total <= RasterDiskCache::kMaxFolderBytes / 2) break;
        const auto size = std::filesystem::file_size(path, ec);
        // Only a file really removed lowers the total; one that cannot be removed is passed over.
        if (std::filesystem::remove(path, ec)) total -= size;
    }
}

}  // namespace

// An empty path turns the cache off. So does a folder that cannot be created, because the stored
// path is then cleared again.
void RasterDiskCache::SetFolder(const std::filesystem::path& folder) {
    Folder() = folder;
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Folder().clear();
        return;
    }
    try {
        engine::CacheFile::RemoveStaleTemporaries(folder);
        Trim(folder);
    } catch (...) {
        // Trimming only keeps the folder small; a folder that cannot be listed is left as it is.
    }
}

const std::filesystem::path& RasterDiskCache::folder() { return Folder(); }

// Empty or relative values are passed over. When neither variable helps, the result is an empty
// path, which SetFolder takes as no cache.
std::filesystem::path RasterDiskCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "coopshot" / "rasters";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "coopshot" / "rasters";
    return {};
}

std::filesystem::path RasterDiskCache::FileFor(const std::string& svg, int w, int h, bool flipX, bool flipY) {
    return Folder() / Name(SvgHash(svg), w, h, flipX, flipY);
}

// Load and the Store that takes the SVG text both ask this, so a picture too small to be saved is
// not looked for either.
bool RasterDiskCache::Worth(int w, int h) { return !Folder().empty() && static_cast<long>(w) * h >= kMinPixels; }

SDL_Surface* RasterDiskCache::Load(const std::string& svg, int w, int h, bool flipX, bool flipY) {
    if (!Worth(w, h)) return nullptr;
    // Declared outside the try block so that the handler can name the file in its warning.
    std::filesystem::path file;
    try {
        const std::uint64_t hash = SvgHash(svg);
        file = Folder() / Name(hash, w, h, flipX, flipY);
        const engine::CacheFile::Result read =
            engine::CacheFile::Read(file, KindFor(w, h), KeyFor(hash, w, h, flipX, flipY));
        // A file that is not there or is out of date is an ordinary miss and gets no warning.
        if (read.outcome == engine::CacheFile::Outcome::Missing || read.outcome == engine::CacheFile::Outcome::Outdated)
            return nullptr;
        if (!read.hit()) {
            Warn(file, read.reason);
            return nullptr;
        }
        std::string why;
        if (SDL_Surface* s = Decode(read.payload, w, h, why)) return s;
        Warn(file, why);
    } catch (...) {
        Warn(file, "cannot be read");
    }
    return nullptr;
}

void RasterDiskCache::Store(const std::string& svg, int w, int h, bool flipX, bool flipY, const SDL_Surface* s) {
    if (!Worth(w, h) || !s || s->w != w || s->h != h) return;
    Store(FileFor(svg, w, h, flipX, flipY), s);
}

// Takes the hash, size and flips from the file name, so a caller holding a path from FileFor can
// store without the SVG text.
void RasterDiskCache::Store(const std::filesystem::path& file, const SDL_Surface* s) {
    if (file.empty() || !s || s->format->BytesPerPixel != 4 || !KnownFormat(s->format->format)) return;
    // The name says what the file is for: "<hash>-<w>x<h><flips>.raster".
    std::uint64_t hash = 0;
    int w = 0, h = 0;
    char flips[3] = {};
    const std::string name = file.filename().string();
    // Three fields are enough because the flips may be absent. At most two flip letters are read,
    // which leaves room for the terminator in flips.
    if (std::sscanf(name.c_str(), "%16" SCNx64 "-%dx%d%2[hv]", &hash, &w, &h, flips) < 3 || w != s->w || h != s->h)
        return;
    const bool flipX = std::strchr(flips, 'h') != nullptr, flipY = std::strchr(flips, 'v') != nullptr;
    // Building the name again catches what sscanf lets through, such as another ending, missing
    // leading zeros or flips written as vh.
    if (Name(hash, w, h, flipX, flipY) != name) return;
    try {
        // Reserves the header's place; it is filled in once the number of runs is known.
        std::vector<char> payload(sizeof(Picture));
        std::vector<Run> runs;
        for (int y = 0; y < h; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                // Runs continue across row ends, as Decode expects, and row padding is left out: a
                // 4x2 picture of one colour is a single run of 8.
                if (!runs.empty() && runs.back().pixel == row[x] && runs.back().count < 0xffffffffu)
                    ++runs.back().count;
                else
                    runs.push_back({1, row[x]});
            }
        }
        const Picture pic{s->format->format, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                          static_cast<std::uint32_t>(runs.size())};
        std::memcpy(payload.data(), &pic, sizeof pic);
        const auto* bytes = reinterpret_cast<const char*>(runs.data());
        payload.insert(payload.end(), bytes, bytes + runs.size() * sizeof(Run));
        engine::CacheFile::Write(file, KindFor(w, h), KeyFor(hash, w, h, flipX, flipY), payload.data(), payload.size());
    } catch (...) {
        // Out of memory while packing: the cache only saves time.
    }
}

}  // namespace engine::sdl
