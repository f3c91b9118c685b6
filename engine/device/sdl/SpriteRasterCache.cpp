#include "engine/device/sdl/SpriteRasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include <SDL_image.h>

#include "engine/core/Debug.h"
#include "engine/core/UsableCores.h"
#include "engine/device/sdl/RasterDiskCache.h"
#include "engine/render/Screen.h"

namespace engine::sdl {
namespace {
// Textures unused for this many frames are released (a scene change frees its art).
constexpr std::uint64_t kIdleFrames = 600;
// Rasterising costs ~40 ns a pixel on one core; pictures above this size (level backgrounds,
// 2-4 million pixels) are cut into vertical strips rasterised side by side.
constexpr long kStripPixels = 256L * 1024;
constexpr unsigned kMaxStrips = 8;
// Turning finished rasters into textures copies their pixels: this much of a frame goes to it.
constexpr double kUploadSecondsPerFrame = 0.002;
// Art with no raster at all yet (a chicken's first hurt picture) is worth a short wait for the
// workers, so it shows in the frame that needs it; past this much in a frame it shows later.
constexpr double kLateWaitSecondsPerFrame = 0.004;

// Seconds elapsed since `from`, which must be a reading of SDL_GetPerformanceCounter.
double Seconds(Uint64 from) {
    return static_cast<double>(SDL_GetPerformanceCounter() - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

unsigned Cores() {
#ifdef __EMSCRIPTEN__
    return 1;  // a page from a plain static host has no threads
#else
    return UsableCores();
#endif
}

// Rasterises SVG source held in memory. SDL reads straight from the string's bytes without copying
// them, so `svg` must live until the close below; the SVG loader leaves the stream open, hence the
// explicit close. Null on failure, with the reason in SDL_GetError.
SDL_Surface* RasteriseText(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

// The root <svg> tag: where its attributes are and its viewBox.
struct RootTag {
    // Offsets into the whole SVG string, so Sized can cut out the attributes and splice new ones
    // in at the same place.
    std::size_t begin = 0, end = 0;  // the attribute text: after "<svg", up to '>'
    float x = 0, y = 0, w = 0, h = 0;
};

// Finds the root tag by text search, without an XML parser. Gives nothing if there is no tag, if
// it closes itself, or if its viewBox is absent, incomplete or without a positive width and
// height; Rasterise then draws the source unchanged.
std::optional<RootTag> FindRoot(const std::string& svg) {
    RootTag root;
    const std::size_t open = svg.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    root.begin = open + 4;
    root.end = svg.find('>', root.begin);
    if (root.end == std::string::npos || svg[root.end - 1] == '/') return std::nullopt;
    static const std::regex viewBox(R"re(\sviewBox\s*=\s*["']([^"']*)["'])re");
    std::smatch m;
    const std::string tag = svg.substr(root.begin, root.end - root.begin);
    if (!std::regex_search(tag, m, viewBox)) return std::nullopt;
    std::string numbers = m[1];
    // The four numbers may be separated by commas or spaces: "0,0,100,50" and "0 0 100 50" read
    // the same.
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    // Written as !(w > 0), so a NaN is turned down along with zero and negative sizes, which Sized
    // and the strip arithmetic could not use.
    if (!(in >> root.x >> root.y >> root.w >> root.h) || !(root.w > 0) || !(root.h > 0)) return std::nullopt;
    return root;
}

// The same picture showing the columns [x, x + w) of its viewBox, stretched to fill exactly
// outW x outH pixels (nanosvg keeps the proportions unless told "none").
std::string Sized(const std::string& svg, const RootTag& root, float x, float w, int outW, int outH) {
    static const std::regex sizes(R"re(\s(width|height|viewBox|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*'))re");
    std::string tag = std::regex_replace(svg.substr(root.begin, root.end - root.begin), sizes, "");
    tag += fmt::format(" width=\"{}\" height=\"{}\" viewBox=\"{} {} {} {}\" preserveAspectRatio=\"none\"", outW, outH,
                       x, root.y, w, root.h);
    return svg.substr(0, root.begin) + tag + svg.substr(root.end);
}

// Red first in memory to blue first, or back.
void SwapRedBlue(const Uint32* from, Uint32* to, int n) {
    for (int x = 0; x < n; ++x) {
        const Uint32 p = from[x];
        to[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
}

// Rasterises the strips on threads and copies them side by side; null if any strip failed.
SDL_Surface* RasteriseInStrips(const std::string& svg, const RootTag& root, int w, int h, unsigned strips) {
    const double unitsPerPixel = static_cast<double>(root.w) / w;
    std::vector<int> edge(strips + 1);
    for (unsigned i = 0; i <= strips; ++i) edge[i] = static_cast<int>(std::lround(static_cast<double>(w) * i / strips));
    std::vector<SDL_Surface*> parts(strips, nullptr);
    auto work = [&](unsigned i) {
        const int cols = edge[i + 1] - edge[i];
        const float x0 = static_cast<float>(edge[i] * unitsPerPixel);
        parts[i] =
            RasteriseText(Sized(svg, root, root.x + x0, static_cast<float>(cols * unitsPerPixel), cols, h), cols, h);
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < strips; ++i)
        threads.emplace_back([&work, i] {
            work(i);
            SDL_TLSCleanup();  // SDL's per-thread error buffer, if a strip failed
        });
    work(0);
    for (auto& t : threads) t.join();

    SDL_Surface* out = nullptr;
    const bool ok = std::all_of(parts.begin(), parts.end(), [&](SDL_Surface* p) {
        return p && p->format->format == parts[0]->format->format && p->h >= h && p->w >= 1;
    });
    // Joined straight in drawing order (see InDrawingOrder): no second copy of a large picture.
    const bool swap = ok && parts[0]->format->format == SDL_PIXELFORMAT_ABGR8888;
    if (ok)
        out = SDL_CreateRGBSurfaceWithFormat(
            0, w, h, 32, swap ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888) : parts[0]->format->format);
    for (unsigned i = 0; out && i < strips; ++i) {
        const int cols = std::min(edge[i + 1] - edge[i], parts[i]->w);
        for (int y = 0; y < h; ++y) {
            auto* to = static_cast<Uint8*>(out->pixels) + y * out->pitch + edge[i] * 4;
            const auto* from = static_cast<const Uint8*>(parts[i]->pixels) + y * parts[i]->pitch;
            if (swap)
                SwapRedBlue(reinterpret_cast<const Uint32*>(from), reinterpret_cast<Uint32*>(to), cols);
            else
                std::memcpy(to, from, static_cast<std::size_t>(cols) * 4);
        }
    }
    for (SDL_Surface* p : parts) SDL_FreeSurface(p);
    return out;
}

// Mirrors the pixels in place, which needs 4 bytes per pixel. Rows are reached through the pitch,
// as they may be padded beyond w * 4 bytes.
void Mirror(SDL_Surface* s, bool flipX, bool flipY) {
    auto* px = static_cast<Uint8*>(s->pixels);
    if (flipX)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(px + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    if (flipY) {
        std::vector<Uint8> tmp(static_cast<std::size_t>(s->pitch));
        // Swaps rows from the outside inwards and stops at the middle: with 5 rows, 0 swaps with 4
        // and 1 with 3, while row 2 stays. Going over all the rows would swap them back again.
        for (int y = 0; y < s->h / 2; ++y) {
            Uint8* a = px + y * s->pitch;
            Uint8* b = px + (s->h - 1 - y) * s->pitch;
            std::memcpy(tmp.data(), a, tmp.size());
            std::memcpy(a, b, tmp.size());
            std::memcpy(b, tmp.data(), tmp.size());
        }
    }
}

// Whether every pixel is fully opaque (backgrounds are): such a raster is copied, not blended.
bool Opaque(const SDL_Surface* s) {
    // A format with no alpha bits cannot be transparent, so the pixels need no look.
    if (!s->format->Amask) return true;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

// The pixel layout every raster is handed over in. The rasteriser writes red first in memory;
// the software renderer's fast copy and blend paths want the window's order (blue first), and
// converting a whole raster here, on the worker, spares that work on every frame it is drawn.
SDL_Surface* InDrawingOrder(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* out = nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ABGR8888) {
        out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; out && y < s->h; ++y)
            SwapRedBlue(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch),
                        reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch), s->w);
    } else {
        out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    if (!out) return s;  // drawn as it is, only slower
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

SDL_Surface* SpriteRasterCache::Rasterise(const std::string& file, int w, int h, bool flipX, bool flipY, bool inStrips,
                                          std::filesystem::path* keepAs) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (!ec && bytes > kMaxSvgBytes) {
        SDL_SetError("the file is %.1f MB, more than the %d MB a picture may have",
                     static_cast<double>(bytes) / (1 << 20), static_cast<int>(kMaxSvgBytes >> 20));
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SDL_SetError("Couldn't open %s", file.c_str());
        return nullptr;
    }
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (SDL_Surface* kept = RasterDiskCache::Load(svg, w, h, flipX, flipY)) return InDrawingOrder(kept);
    SDL_Surface* s = nullptr;
    if (auto root = FindRoot(svg)) {
        const long pixels = static_cast<long>(w) * h;
        const unsigned strips =
            static_cast<unsigned>(std::min<long>({static_cast<long>(Cores()), kMaxStrips, pixels / kStripPixels, w}));
        if (inStrips && strips >= 2) s = RasteriseInStrips(svg, *root, w, h, strips);
        if (!s) s = RasteriseText(Sized(svg, *root, root->x, root->w, w, h), w, h);
    }
    if (!s) s = RasteriseText(svg, w, h);  // no viewBox: as SDL_image draws it
    s = InDrawingOrder(s);
    if (s && (flipX || flipY)) Mirror(s, flipX, flipY);
    if (s && RasterDiskCache::Worth(w, h)) {
        if (keepAs)
            *keepAs = RasterDiskCache::FileFor(svg, w, h, flipX, flipY);
        else
            RasterDiskCache::Store(svg, w, h, flipX, flipY, s);
    }
    return s;
}

SpriteRasterCache::SpriteRasterCache(SDL_Renderer* renderer)
    : renderer_(renderer), workers_(std::make_unique<RasterWorkers>(std::min(Cores(), 8u))) {
    // A window with no alpha of its own (four bytes a pixel, blue first) takes opaque art as is.
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    if (window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) opaqueFormat_ = SDL_PIXELFORMAT_RGB888;
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SpriteRasterCache::Pixels SpriteRasterCache::PixelsOf(SDL_Texture* texture) const {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!software_ || !texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888))
        return {};
    void* pixels = nullptr;
    int pitch = 0;
    // The software renderer hands out the texture's own pixels; nothing is copied either way.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return {};
    SDL_UnlockTexture(texture);
    return {static_cast<const std::uint32_t*>(pixels), w, h, pitch / 4, format == SDL_PIXELFORMAT_RGB888};
}

SpriteRasterCache::~SpriteRasterCache() { Shutdown(); }

// Rounds a size up to a step so that nearly equal sizes share one raster. For 100, log2 x 16 is
// 106.3, which goes up to 107, and 2^(107/16) is 103.1, giving 104; 99 and 103 also give 104. Up
// to 8 pixels, sizes just go up to a whole pixel, and zero becomes 1.
int SpriteRasterCache::Quantise(float px) {
    if (px <= 8) return std::max(1, static_cast<int>(std::ceil(px)));
    // 16 steps per doubling: at most ~4.4 % larger than asked, never smaller.
    const float step = std::ceil(std::log2(px) * 16.0f) / 16.0f;
    return static_cast<int>(std::ceil(std::exp2(step)));
}

int SpriteRasterCache::MaxSide() { return std::clamp(4 * std::max(Screen::width(), Screen::height()), 2048, 16384); }

bool SpriteRasterCache::MakeKey(const Sprite& sprite, float widthPx, float heightPx, bool flipX, bool flipY, int& w,
                                int& h) {
    const float absW = std::fabs(widthPx), absH = std::fabs(heightPx);
    const int cap = MaxSide();
    if (!(absW <= static_cast<float>(cap)) || !(absH <= static_cast<float>(cap))) {
        // Art this big would take gigabytes; it is refused, and said so once.
        if (tooLargeWarned_.insert(sprite.file).second)
            Debug::Warning(
                fmt::format("{}: drawn at {:.0f} x {:.0f} pixels, more than the {} a side may have on "
                            "this screen; it is not drawn",
                            sprite.file, absW, absH, cap));
        return false;
    }
    // The raster is made at the size asked for first, not at the step's upper end: a sprite that
    // keeps its size (nearly all of them) is then copied pixel for pixel, which the software
    // renderer does several times faster than a scaled, filtered copy.
    w = std::max(1, static_cast<int>(std::lround(absW)));
    h = std::max(1, static_cast<int>(std::lround(absH)));
    // Built in a kept buffer: every sprite looks itself up every frame.
    key_.assign(sprite.file);
    fmt::format_to(std::back_inserter(key_), "#{}x{}{}{}", Quantise(absW), Quantise(absH), flipX ? "h" : "",
                   flipY ? "v" : "");
    return true;
}

SDL_Texture* SpriteRasterCache::Get(const Sprite& sprite, float widthPx, float heightPx, bool flipX, bool flipY) {
    return GetRaster(sprite, widthPx, heightPx, flipX, flipY).texture;
}

SpriteRasterCache::Raster SpriteRasterCache::GetRaster(const Sprite& sprite, float widthPx, float heightPx, bool flipX,
                                                       bool flipY) {
    int w = 0, h = 0;
    if (shutDown_ || sprite.file.empty() || !MakeKey(sprite, widthPx, heightPx, flipX, flipY, w, h)) return {};
    auto found = [&](Entry& e) {
        e.lastUsed = frame_;
        return Raster{e.texture, e.flipX, e.flipY, e.opaque};
    };
    if (auto it = entries_.find(key_); it != entries_.end()) return found(it->second);
    if (failed_.count(sprite.file)) return {};
    const std::string key = key_;
    if (inFlight_.count(key)) {
        WaitFor([&] { return inFlight_.count(key) > 0; }, -1);
        auto it = entries_.find(key);
        return it != entries_.end() ? found(it->second) : Raster{};
    }
    SDL_Surface* surface = Rasterise(sprite.file, w, h, flipX, flipY);
    if (!surface) {
        Debug::Warning(fmt::format("{}: cannot be drawn ({})", sprite.file, SDL_GetError()));
        failed_.insert(sprite.file);
        return {};
    }
    ++rasterCount_;
    ++mainThreadRasters_;
    Entry* e = Store(key, sprite.file, surface, flipX, flipY);
    return e ? found(*e) : Raster{};
}

SpriteRasterCache::Raster SpriteRasterCache::GetOrQueue(const Sprite& sprite, float widthPx, float heightPx, bool flipX,
                                                        bool flipY) {
    int w = 0, h = 0;
    if (shutDown_ || sprite.file.empty() || !MakeKey(sprite, widthPx, heightPx, flipX, flipY, w, h)) return {};
    if (auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.texture, flipX, flipY, it->second.opaque};
    }
    if (failed_.count(sprite.file)) return {};
    const std::string key = key_;
    Raster stand = Nearest(sprite.file, w, h);
    if (!inFlight_.count(key) || !stand.texture) Queue(sprite, w, h, flipX, flipY, !stand.texture);
    if (stand.texture) return stand;
    // Nothing of this picture to show: wait a little for the workers (it jumped the queue).
    if (lateWaitLeft_ > 0) {
        const Uint64 start = SDL_GetPerformanceCounter();
        WaitFor([&] { return inFlight_.count(key) > 0; }, lateWaitLeft_);
        lateWaitLeft_ -= Seconds(start);
    }
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.texture, flipX, flipY, it->second.opaque};
    }
    ++late_;
    return {};
}

// Asks for a raster ahead of need, without waiting and behind the urgent jobs. A disk-only job
// stays out of inFlight_, as it is not awaited as a texture; diskQueued_ keeps the same key from
// being submitted again.
void SpriteRasterCache::Prefetch(const Sprite& sprite, float widthPx, float heightPx, bool flipX, bool flipY,
                                 bool onDiskOnly) {
    int w = 0, h = 0;
    if (shutDown_ || sprite.file.empty() || !MakeKey(sprite, widthPx, heightPx, flipX, flipY, w, h)) return;
    if (entries_.count(key_) || inFlight_.count(key_) || failed_.count(sprite.file)) return;
    if (!onDiskOnly) {
        Queue(sprite, w, h, flipX, flipY, false);
    } else if (RasterDiskCache::Worth(w, h) && diskQueued_.insert(key_).second) {
        RasterWorkers::Job job{key_, sprite.file, w, h, flipX, flipY};
        job.diskOnly = true;
        workers_->Submit(std::move(job), false);
    }
}

void SpriteRasterCache::KeepOnDisk(const std::string& file, int w, int h, bool flipX, bool flipY) {
    std::error_code ec;
    // file_size reports an error through ec and returns the largest possible value, so either test
    // ends the call for a file that cannot be read.
    if (std::filesystem::file_size(file, ec) > kMaxSvgBytes || ec) return;
    std::ifstream in(file, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return;
    // Checked before rasterising, so art already in the cache costs only reading its source.
    if (std::filesystem::exists(RasterDiskCache::FileFor(svg, w, h, flipX, flipY), ec)) return;
    SDL_Surface* s = Rasterise(file, w, h, flipX, flipY);  // writes it to the cache
    SDL_FreeSurface(s);
}

void SpriteRasterCache::Prepare(const std::vector<Request>& requests) {
    if (shutDown_) return;
    preparedAt_ = frame_;
    std::vector<std::string> wanted;
    for (const Request& r : requests) {
        int w = 0, h = 0;
        if (!r.sprite || r.sprite->file.empty() || !MakeKey(*r.sprite, r.width, r.height, r.flipX, r.flipY, w, h))
            continue;
        if (auto it = entries_.find(key_); it != entries_.end()) {
            it->second.lastUsed = frame_;
            continue;
        }
        if (failed_.count(r.sprite->file)) continue;
        wanted.push_back(key_);
        // Already queued as a prefetch: queued again at the front, the later copy is dropped.
        Queue(*r.sprite, w, h, r.flipX, r.flipY, true);
    }
    WaitFor(
        [&] {
            return std::any_of(wanted.begin(), wanted.end(),
                               [&](const std::string& k) { return inFlight_.count(k) > 0; });
        },
        -1);
}

// Takes in finished jobs until `pending` turns false or the timeout in seconds runs out; a
// negative timeout sets no limit. `pending` must depend on something Collect changes, such as
// inFlight_.
void SpriteRasterCache::WaitFor(const std::function<bool()>& pending, double timeout) {
    const Uint64 start = SDL_GetPerformanceCounter();
    while (pending()) {
        const double left = timeout < 0 ? -1 : timeout - Seconds(start);
        if (timeout >= 0 && left <= 0) break;
        auto done = workers_->TakeFinished(true, left);
        // Must be worked out before Collect, which takes `done` and empties finished_ as it goes.
        const bool nothing = done.empty() && finished_.empty();
        Collect(std::move(done));
        if (nothing && timeout < 0) break;  // nothing queued or running any more
    }
}

// Relies on key_ still being the one MakeKey built for this same sprite and size.
void SpriteRasterCache::Queue(const Sprite& sprite, int w, int h, bool flipX, bool flipY, bool urgent) {
    inFlight_.insert(key_);
    workers_->Submit({key_, sprite.file, w, h, flipX, flipY}, urgent);
}

// Turns finished surfaces into textures until `budget` seconds are used up; a negative budget sets
// no limit. What is left stays in finished_ for the next call, ahead of newer results.
void SpriteRasterCache::Collect(std::vector<RasterWorkers::Done> done, double budget) {
    for (RasterWorkers::Done& d : done) finished_.push_back(std::move(d));
    const Uint64 start = SDL_GetPerformanceCounter();
    std::size_t used = 0;
    for (; used < finished_.size(); ++used) {
        // The first item is handled whatever the budget, so even a tiny one makes progress on each
        // call.
        if (budget >= 0 && used > 0 && Seconds(start) > budget) break;
        RasterWorkers::Done& d = finished_[used];
        // The key counts as in flight until its surface is handled here, not when the worker
        // finishes, so a raster held back by the budget is still seen as pending.
        inFlight_.erase(d.key);
        if (entries_.count(d.key)) {
            SDL_FreeSurface(d.surface);  // a second copy of a job queued twice
            continue;
        }
        if (!d.surface) {
            if (failed_.insert(d.file).second) Debug::Warning(fmt::format("{}: cannot be drawn ({})", d.file, d.error));
            continue;
        }
        ++rasterCount_;
        Store(d.key, d.file, d.surface, d.flipX, d.flipY, std::move(d.keepAs));
    }
    finished_.erase(finished_.begin(), finished_.begin() + static_cast<std::ptrdiff_t>(used));
}

SpriteRasterCache::Entry* SpriteRasterCache::Store(const std::string& key, const std::string& file,
                                                   SDL_Surface* surface, bool flipX, bool flipY,
                                                   std::filesystem::path keepAs) {
    const bool opaque = Opaque(surface);
    SDL_Texture* texture = nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        (software_ || (opaque && opaqueFormat_ != surface->format->format))) {
        // Opaque art in the window's own layout: copying it is then a plain copy of rows. On the
        // software renderer a streaming texture's pixels can be read in place (see Pixels).
        texture = SDL_CreateTexture(
            renderer_, opaque ? opaqueFormat_ : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888),
            software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
        if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (!texture) texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    // The texture has its own copy: the workers write the surface to disk when idle, then free it.
    if (keepAs.empty())
        SDL_FreeSurface(surface);
    else
        workers_->Keep(std::move(keepAs), surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (auto old = entries_.find(key); old != entries_.end()) Drop(old);
    Entry& e = entries_[key];
    e = Entry{texture, file, w, h, flipX, flipY, opaque, frame_};
    bytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (bytes_ > MaxBytes()) {
        KeepWithinBound();
        auto it = entries_.find(key);
        return it != entries_.end() ? &it->second : nullptr;
    }
    return &e;
}

// Closeness is the sum of the logarithms of both side ratios, so double and half size count as
// equally far. For 100 x 100, a raster of 80 x 80 scores 0.45 and beats 200 x 200 at 1.39.
// Mirroring is ignored here and passed back, and DrawSprite flips the difference.
SpriteRasterCache::Raster SpriteRasterCache::Nearest(const std::string& file, int w, int h) {
    Entry* best = nullptr;
    double bestScore = 0;
    for (auto& [key, e] : entries_) {
        if (e.file != file) continue;
        const double score = std::fabs(std::log(static_cast<double>(e.width) / w)) +
                             std::fabs(std::log(static_cast<double>(e.height) / h));
        if (!best || score < bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    if (!best) return {};
    best->lastUsed = frame_;
    return {best->texture, best->flipX, best->flipY, best->opaque};
}

void SpriteRasterCache::EndFrame() {
    ++frame_;
    lateWaitLeft_ = kLateWaitSecondsPerFrame;
    if (!inFlight_.empty()) Collect(workers_->TakeFinished(false), kUploadSecondsPerFrame);
    if (frame_ % 120 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames)
            Drop(it++);
        else
            ++it;
    }
}

void SpriteRasterCache::Drop(std::unordered_map<std::string, Entry>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    bytes_ -=
        std::min(bytes_, static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4);
    entries_.erase(it);
}

std::size_t SpriteRasterCache::MaxBytes() {
    // Room for a level: its background (two screens or more), its actors in their sizes and
    // poses, and the UI, with space to spare so nothing drawn is made again and again.
    const std::size_t screen = static_cast<std::size_t>(std::max(Screen::width(), 640)) *
                               static_cast<std::size_t>(std::max(Screen::height(), 480)) * 4;
    return 8 * screen;
}

void SpriteRasterCache::KeepWithinBound() {
    const std::size_t cap = MaxBytes();
    while (bytes_ > cap) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed + 2 <= frame_ &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == entries_.end()) return;  // all of it in use: the frame needs it
        Drop(oldest);
    }
}

void SpriteRasterCache::ReleaseUnprepared() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < preparedAt_)
            Drop(it++);
        else
            ++it;
    }
}

void SpriteRasterCache::Clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    bytes_ = 0;
}

// The workers are stopped first, then the surfaces that never became textures are freed, then the
// textures, which need the SDL renderer still alive. The emptied lists mean the destructor's
// second call destroys nothing twice, and shutDown_ turns later requests into empty results.
void SpriteRasterCache::Shutdown() {
    workers_->Stop();
    for (RasterWorkers::Done& d : finished_) SDL_FreeSurface(d.surface);
    finished_.clear();
    inFlight_.clear();
    Clear();
    shutDown_ = true;
}

}  // namespace engine::sdl
