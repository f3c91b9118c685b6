/*
 * Turns a 32-bit surface into a header and runs of equal pixels, and back again. Load and Store
 * derive the same file name from the same inputs through FileFor, and Load treats whatever doesn't
 * match as a missing file, so the caller just rasterises again. All of it depends on one static
 * folder path that is read without a lock, which is why SetFolder has to come before other threads
 * use the cache.
 */
#include "engine/device/sdl/RasterDiskCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

#include <SDL_image.h>
#include <fmt/format.h>

namespace engine::sdl {
namespace {

constexpr char kMagic[4] = {'C', 'S', 'R', 'L'};
// Raise it when Header or Run changes: it is part of both the hashed file name and the header
// check, so older files stop matching.
constexpr std::uint32_t kVersion = 1;

// Written and read as raw memory, so this layout is the file format, in the machine's byte order.
// The first six fields take 24 bytes, which puts the checksum on an 8-byte boundary without
// padding.
struct Header {
    char magic[4];
    std::uint32_t version, width, height, format, runs;
    std::uint64_t checksum;  // of the run data
};

struct Run {
    std::uint32_t count, pixel;
};

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// h lets one hash continue another: FileFor passes the rasteriser's hash in as the start for the
// SVG's text.
std::uint64_t Fnv(const void* data, std::size_t bytes, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Oldest files go first until the folder fits its budget.
void Trim(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::uintmax_t total = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec)) continue;
        total += e.file_size(ec);
        files.emplace_back(e.last_write_time(ec), e.path());
    }
    // Nothing goes until the folder passes 128 MiB; then files are removed until 64 MiB or less is
    // left, so the next start needn't trim again at once.
    if (total <= RasterDiskCache::kMaxFolderBytes) return;
    // Pairs sort by time first, which puts the oldest in front; the path only breaks ties.
    std::sort(files.begin(), files.end());
    for (const auto& [time, path] : files) {
        if (total <= RasterDiskCache::kMaxFolderBytes / 2) break;
        const auto size = std::filesystem::file_size(path, ec);
        // Only a file that was really removed is subtracted; another process may have got there
        // first.
        if (std::filesystem::remove(path, ec)) total -= size;
    }
}

}  // namespace

void RasterDiskCache::SetFolder(const std::filesystem::path& folder) {
    Folder() = folder;
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        // A folder that can't be made turns the cache off.
        Folder().clear();
        return;
    }
    Trim(folder);
}

const std::filesystem::path& RasterDiskCache::folder() { return Folder(); }

// Unset, empty or relative values are passed over, since only a path starting with '/' is
// accepted.
std::filesystem::path RasterDiskCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "coopshot" / "rasters";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "coopshot" / "rasters";
    return {};
}

std::filesystem::path RasterDiskCache::FileFor(const std::string& svg, int w, int h, bool flipX, bool flipY) {
    // The rasteriser's version is part of the name: another one may draw the same text differently.
    const std::string rasteriser = fmt::format("SDL_image {}.{}.{} format {}", SDL_IMAGE_MAJOR_VERSION,
                                               SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL, kVersion);
    const std::uint64_t hash = Fnv(svg.data(), svg.size(), Fnv(rasteriser.data(), rasteriser.size()));
    // Size and mirroring stand readable after the hash: an 800 by 600 raster mirrored both ways
    // ends in "-800x600hv.raster".
    return Folder() / fmt::format("{:016x}-{}x{}{}{}.raster", hash, w, h, flipX ? "h" : "", flipY ? "v" : "");
}

// Widened before multiplying so large sizes don't overflow int. The limit is 262144 pixels: 512 x
// 512 is kept, 640 x 400 is not.
bool RasterDiskCache::Worth(int w, int h) { return !Folder().empty() && static_cast<long>(w) * h >= kMinPixels; }

SDL_Surface* RasterDiskCache::Load(const std::string& svg, int w, int h, bool flipX, bool flipY) {
    if (!Worth(w, h)) return nullptr;
    std::ifstream in(FileFor(svg, w, h, flipX, flipY), std::ios::binary);
    if (!in) return nullptr;
    Header head{};
    // Each run covers at least one pixel, so more runs than pixels can't be right; checking that
    // here also bounds the allocation below.
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head) || std::memcmp(head.magic, kMagic, 4) != 0 ||
        head.version != kVersion || head.width != static_cast<std::uint32_t>(w) ||
        head.height != static_cast<std::uint32_t>(h) || head.runs > static_cast<std::uint64_t>(w) * h)
        return nullptr;
    std::vector<Run> runs(head.runs);
    if (!in.read(reinterpret_cast<char*>(runs.data()), static_cast<std::streamsize>(runs.size() * sizeof(Run))) ||
        Fnv(runs.data(), runs.size() * sizeof(Run)) != head.checksum)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, head.format);
    if (!s) return nullptr;
    // Runs fill the picture row after row; they must cover it exactly.
    std::uint64_t at = 0;
    const std::uint64_t total = static_cast<std::uint64_t>(w) * h;
    for (const Run& r : runs) {
        if (r.count == 0 || at + r.count > total) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        // A run may cross row ends and is filled one row at a time. With w = 4, a run of 6
        // starting at pixel 3 fills 1, then 4, then 1.
        for (std::uint32_t left = r.count; left > 0;) {
            const auto y = static_cast<int>(at / static_cast<std::uint64_t>(w));
            const auto x = static_cast<int>(at % static_cast<std::uint64_t>(w));
            const auto n = std::min<std::uint32_t>(left, static_cast<std::uint32_t>(w - x));
            // Rows are found by pitch, in bytes, because SDL may pad them beyond w * 4.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            std::fill(row + x, row + x + n, r.pixel);
            left -= n;
            at += n;
        }
    }
    if (at != total) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void RasterDiskCache::Store(const std::string& svg, int w, int h, bool flipX, bool flipY, const SDL_Surface* s) {
    // The file name promises w x h, so a surface of another size is not stored under it.
    if (!Worth(w, h) || !s || s->w != w || s->h != h) return;
    Store(FileFor(svg, w, h, flipX, flipY), s);
}

void RasterDiskCache::Store(const std::filesystem::path& file, const SDL_Surface* s) {
    // A run holds one 32-bit pixel, so other depths can't be stored.
    if (file.empty() || !s || s->format->BytesPerPixel != 4) return;
    const int w = s->w, h = s->h;
    std::vector<Run> runs;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Runs carry on across row ends, so a 3 x 2 picture of one colour is a single run of
            // 6. A full counter starts a new run instead of wrapping.
            if (!runs.empty() && runs.back().pixel == row[x] && runs.back().count < 0xffffffffu)
                ++runs.back().count;
            else
                runs.push_back({1, row[x]});
        }
    }
    Header head{};
    std::memcpy(head.magic, kMagic, 4);
    head.version = kVersion;
    head.width = static_cast<std::uint32_t>(w);
    head.height = static_cast<std::uint32_t>(h);
    head.format = s->format->format;
    head.runs = static_cast<std::uint32_t>(runs.size());
    head.checksum = Fnv(runs.data(), runs.size() * sizeof(Run));
    std::ostringstream tid;
    tid << std::this_thread::get_id();
    auto tmp = file;
    // Process and thread id keep two writers of the same raster out of each other's temporary
    // file. It sits beside the target, so the rename stays within one folder.
    tmp += fmt::format(".{}.{}.tmp", getpid(), tid.str());
    {
        std::ofstream out(tmp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        out.write(reinterpret_cast<const char*>(runs.data()), static_cast<std::streamsize>(runs.size() * sizeof(Run)));
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    // The stream has been closed by the block above, so the rename publishes a file that is no
    // longer being written.
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

}  // namespace engine::sdl
