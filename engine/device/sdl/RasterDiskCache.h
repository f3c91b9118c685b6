#pragma once
// Large rasters kept on disk between runs, so a scene's backgrounds are read back in a few
// milliseconds instead of being rasterised again (tens of milliseconds each, most of a
// scene's first frame). Files are named by a hash of the SVG's text and the raster's size,
// so changed art is never read stale; runs of equal pixels are stored as one (flat cartoon art
// shrinks tenfold or more). Each file also holds what it was made for and a checksum over all of
// it (see engine/core/CacheFile.h): a damaged, foreign, renamed or swapped file is a miss with one
// warning and is written afresh; nothing read from the folder can fail the game.
// Safe to use from several threads and processes: files appear whole, by rename.
#include <cstdint>
#include <filesystem>
#include <string>

#include <SDL.h>

namespace engine::sdl {

class RasterDiskCache final {
public:
    /// Rasters smaller than this are quicker to make than to look up.
    static constexpr long kMinPixels = 256L * 1024;
    /// The folder is trimmed to this size, oldest files first, when it is set.
    static constexpr std::uintmax_t kMaxFolderBytes = 128u << 20;

    /// Where the files go; empty turns the cache off (the default: tests and benchmarks).
    /// Set it before any raster is made.
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& folder();
    /// The user's cache folder for the game ($XDG_CACHE_HOME/coopshot/rasters, or
    /// ~/.cache/coopshot/rasters); empty when neither variable is set.
    static std::filesystem::path DefaultFolder();

    /// The raster of `svg` at w x h (mirrored as asked) if it was kept; the caller frees it.
    static SDL_Surface* Load(const std::string& svg, int w, int h, bool flipX, bool flipY);
    /// Keeps a raster (large ones only); failures are silent: the cache only saves time.
    static void Store(const std::string& svg, int w, int h, bool flipX, bool flipY, const SDL_Surface* surface);
    /// Whether a raster of that size is worth keeping (the cache is on and it is large).
    static bool Worth(int w, int h);
    /// The file a raster is kept in; Store(file, surface) writes it later (off the frame's path).
    static std::filesystem::path FileFor(const std::string& svg, int w, int h, bool flipX, bool flipY);
    static void Store(const std::filesystem::path& file, const SDL_Surface* surface);
};

}  // namespace engine::sdl
