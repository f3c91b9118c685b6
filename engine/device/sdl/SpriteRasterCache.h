#pragma once
// Textures rasterised from SVG sprites at the pixel size they are drawn, cached per size.
// Every raster has exactly the width and height first drawn (a picture stretched more in x
// than in y is rasterised stretched), mirrored as drawn, so a sprite that keeps its size is
// copied pixel for pixel, the software renderer's fastest path. Sizes share a texture within
// steps of about 4 %, so a sprite that grows every frame (an egg in flight) is rasterised a
// handful of times, not once per frame.
//
// Rasterising runs on worker threads. The first frame of a scene waits for what it shows
// (Prepare); later frames ask with GetOrQueue, which shows the nearest raster of the same
// picture while the new one is made.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "engine/device/sdl/RasterWorkers.h"
#include "engine/render/Sprite.h"

namespace engine::sdl {

class SpriteRasterCache final {
public:
    explicit SpriteRasterCache(SDL_Renderer* renderer);
    ~SpriteRasterCache();
    SpriteRasterCache(const SpriteRasterCache&) = delete;
    SpriteRasterCache& operator=(const SpriteRasterCache&) = delete;

    /// A raster wanted: the sprite's file, the drawn size in pixels and the mirroring.
    struct Request {
        const Sprite* sprite = nullptr;
        float width = 0, height = 0;
        bool flipX = false, flipY = false;
    };

    struct Raster {
        SDL_Texture* texture = nullptr;
        /// The mirroring baked into the texture (a stand-in may differ from what was asked).
        bool flipX = false, flipY = false;
        /// Every pixel is opaque: drawn at full alpha it can be copied without blending.
        bool opaque = false;
    };
    /// The texture for a drawn size, rasterised now if missing; nullptr if the file cannot
    /// be read or the size is refused (see MaxSide).
    SDL_Texture* Get(const Sprite& sprite, float widthPx, float heightPx, bool flipX = false, bool flipY = false);
    /// The same, as a Raster.
    Raster GetRaster(const Sprite& sprite, float widthPx, float heightPx, bool flipX = false, bool flipY = false);
    /// The texture for a drawn size if it is ready; otherwise the raster is queued on the
    /// workers and the nearest ready raster of the same picture stands in (nullptr if none).
    Raster GetOrQueue(const Sprite& sprite, float widthPx, float heightPx, bool flipX = false, bool flipY = false);
    /// Queues a raster that is likely to be drawn soon (off-screen art). With `onDiskOnly`, art
    /// that may show later (a closed panel) is only made sure to be in the disk cache, where
    /// it is read back quickly when it opens, instead of taking memory until then.
    void Prefetch(const Sprite& sprite, float widthPx, float heightPx, bool flipX = false, bool flipY = false,
                  bool onDiskOnly = false);
    /// Rasterises every missing request on the workers in parallel and waits for them.
    void Prepare(const std::vector<Request>& requests);
    /// Turns finished worker rasters into textures (a few milliseconds' worth per frame) and
    /// drops textures not used for a while (call once per frame).
    void EndFrame();
    void Clear();
    /// Frees every texture not drawn since the last Prepare (a new scene's first frame): the
    /// art of a scene that is gone. What the new scene shows later is read back from disk.
    void ReleaseUnprepared();
    /// Bytes of texture held now, and the most the cache holds before it frees the textures
    /// unused the longest (never one drawn in the last two frames).
    std::size_t bytes() const { return bytes_; }
    static std::size_t MaxBytes();
    /// Stops the workers for good and frees every texture (before the SDL renderer goes).
    void Shutdown();
    bool empty() const { return entries_.empty(); }

    /// Rounds a drawn size to the cache step (exposed for tests).
    static int Quantise(float px);
    /// The largest raster side: what the screen can show, with room for art wider than the
    /// view (level backgrounds pan across two screens or more). Bigger draws are refused.
    static int MaxSide();
    /// SVG files larger than this are not read.
    static constexpr std::uintmax_t kMaxSvgBytes = 8u << 20;
    /// Rasterises an SVG file to exactly w x h pixels, stretching it if its proportions differ,
    /// mirrored as asked; large pictures are rasterised in strips on several threads unless
    /// `strips` is off. Null (SDL_GetError says why) if the file cannot be read or drawn, or is
    /// too large; the caller frees the surface.
    /// With `keepAs`, a raster worth keeping on disk is not written there now: *keepAs names
    /// the file for RasterDiskCache::Store, to be written once the frame no longer waits for it.
    static SDL_Surface* Rasterise(const std::string& file, int w, int h, bool flipX = false, bool flipY = false,
                                  bool strips = true, std::filesystem::path* keepAs = nullptr);

    /// Rasterises an SVG into the disk cache unless it is there already (worker side).
    static void KeepOnDisk(const std::string& file, int w, int h, bool flipX, bool flipY);

    /// A raster's pixels as they are held (software renderer only; empty elsewhere): four
    /// bytes a pixel, blue first, `pitch` in pixels; `opaque` when the alpha byte is unused.
    struct Pixels {
        const std::uint32_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
        bool opaque = false;
    };
    Pixels PixelsOf(SDL_Texture* texture) const;

    /// Rasters made so far (tests and benchmarks check that drawing does not rasterise).
    std::uint64_t rasterCount() const { return rasterCount_; }
    /// Of those, how many were made on the main thread outside Prepare (Get on a miss).
    std::uint64_t mainThreadRasterCount() const { return mainThreadRasters_; }
    /// Draws that found no raster of their picture at all and were skipped while it was made.
    std::uint64_t lateCount() const { return late_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::string file;
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        bool opaque = false;
        std::uint64_t lastUsed = 0;
    };
    /// Fills key_ for a request; false when the size is refused (warned once per file).
    bool MakeKey(const Sprite& sprite, float widthPx, float heightPx, bool flipX, bool flipY, int& w, int& h);
    void Queue(const Sprite& sprite, int w, int h, bool flipX, bool flipY, bool urgent);
    /// Takes what the workers finished; uploads it as textures for at most `budget` seconds
    /// (below 0: all of it), keeping the rest for the next frame.
    void Collect(std::vector<RasterWorkers::Done> done, double budget = -1);
    /// Collects and uploads finished rasters while `pending` holds, for at most `timeout`
    /// seconds (below 0: until the workers have nothing more).
    void WaitFor(const std::function<bool()>& pending, double timeout);
    Entry* Store(const std::string& key, const std::string& file, SDL_Surface* surface, bool flipX, bool flipY,
                 std::filesystem::path keepAs = {});
    Raster Nearest(const std::string& file, int w, int h);

    SDL_Renderer* renderer_;
    std::uint32_t opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;  // the texture layout of opaque art
    bool software_ = false;                                  // drawn by SDL's software renderer
    std::unique_ptr<RasterWorkers> workers_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> failed_;
    std::unordered_set<std::string> tooLargeWarned_;
    std::unordered_set<std::string> diskQueued_;  // sent to the disk cache once per run
    std::unordered_set<std::string> inFlight_;    // queued, running or finished but not uploaded
    std::vector<RasterWorkers::Done> finished_;   // made, waiting for their upload
    double lateWaitLeft_ = 0;                     // seconds this frame may still wait for missing art
    std::string key_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterCount_ = 0;
    std::uint64_t mainThreadRasters_ = 0;
    std::uint64_t late_ = 0;
    std::uint64_t preparedAt_ = 0;  // the frame of the last Prepare
    std::size_t bytes_ = 0;
    bool shutDown_ = false;
    void Drop(std::unordered_map<std::string, Entry>::iterator it);
    /// Frees the least recently drawn textures while more than MaxBytes are held.
    void KeepWithinBound();
};

}  // namespace engine::sdl
