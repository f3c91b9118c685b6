#include "engine/device/sdl/SpriteRasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include <SDL_image.h>

#include "engine/core/Debug.h"

namespace engine::sdl {
namespace {
// Textures unused for this many frames are released (a scene change frees its art).
constexpr std::uint64_t kIdleFrames = 600;
// Rasterising costs ~40 ns a pixel on one core; pictures above this size (level backgrounds,
// 2-4 million pixels) are cut into vertical strips rasterised side by side.
constexpr long kStripPixels = 256L * 1024;
constexpr unsigned kMaxStrips = 8;

SDL_Surface* RasteriseText(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

// The root <svg> tag: where its attributes are and its viewBox.
struct RootTag {
    std::size_t begin = 0, end = 0;  // the attribute text: after "<svg", up to '>'
    float x = 0, y = 0, w = 0, h = 0;
};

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
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    if (!(in >> root.x >> root.y >> root.w >> root.h) || !(root.w > 0) || !(root.h > 0)) return std::nullopt;
    return root;
}

// The same picture showing only the columns [x, x + w) of its viewBox.
std::string Strip(const std::string& svg, const RootTag& root, float x, float w) {
    static const std::regex sizes(R"re(\s(width|height|viewBox)\s*=\s*("[^"]*"|'[^']*'))re");
    std::string tag = std::regex_replace(svg.substr(root.begin, root.end - root.begin), sizes, "");
    tag += fmt::format(" width=\"{}\" height=\"{}\" viewBox=\"{} {} {} {}\"", w, root.h, x, root.y, w, root.h);
    return svg.substr(0, root.begin) + tag + svg.substr(root.end);
}

// Rasterises the strips on threads and copies them side by side; null if any strip failed.
SDL_Surface* RasteriseInStrips(const std::string& svg, const RootTag& root, int w, int h, unsigned strips) {
    // SDL_image keeps the aspect ratio: one scale for both axes, the smaller one.
    const float scale = std::min(static_cast<float>(w) / root.w, static_cast<float>(h) / root.h);
    const int outW = static_cast<int>(std::ceil(root.w * scale)), outH = static_cast<int>(std::ceil(root.h * scale));
    std::vector<int> edge(strips + 1);
    for (unsigned i = 0; i <= strips; ++i) edge[i] = static_cast<int>(std::lround(static_cast<double>(outW) * i / strips));
    std::vector<SDL_Surface*> parts(strips, nullptr);
    auto work = [&](unsigned i) {
        const float x0 = static_cast<float>(edge[i]) / scale, x1 = static_cast<float>(edge[i + 1]) / scale;
        parts[i] = RasteriseText(Strip(svg, root, root.x + x0, x1 - x0), edge[i + 1] - edge[i], outH);
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < strips; ++i) threads.emplace_back(work, i);
    work(0);
    for (auto& t : threads) t.join();

    SDL_Surface* out = nullptr;
    const bool ok = std::all_of(parts.begin(), parts.end(), [&](SDL_Surface* p) {
        return p && p->format->format == parts[0]->format->format && p->h >= outH && p->w >= 1;
    });
    if (ok) out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, parts[0]->format->format);
    for (unsigned i = 0; out && i < strips; ++i) {
        const int cols = std::min(edge[i + 1] - edge[i], parts[i]->w);
        for (int y = 0; y < outH; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch + edge[i] * 4,
                        static_cast<const Uint8*>(parts[i]->pixels) + y * parts[i]->pitch, static_cast<std::size_t>(cols) * 4);
    }
    for (SDL_Surface* p : parts) SDL_FreeSurface(p);
    return out;
}

}  // namespace

SDL_Surface* SpriteRasterCache::Rasterise(const std::string& file, int w, int h) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SDL_SetError("Couldn't open %s", file.c_str());
        return nullptr;
    }
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long pixels = static_cast<long>(w) * h;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned strips = static_cast<unsigned>(std::min<long>({cores, kMaxStrips, pixels / kStripPixels}));
    if (strips >= 2)
        if (auto root = FindRoot(svg))
            if (SDL_Surface* s = RasteriseInStrips(svg, *root, w, h, strips)) return s;
    return RasteriseText(svg, w, h);
}

SpriteRasterCache::~SpriteRasterCache() { Clear(); }

int SpriteRasterCache::Quantise(float px) {
    if (px <= 8) return std::max(1, static_cast<int>(std::ceil(px)));
    // 16 steps per doubling: at most ~4.4 % larger than asked, never smaller.
    const float step = std::ceil(std::log2(px) * 16.0f) / 16.0f;
    return static_cast<int>(std::ceil(std::exp2(step)));
}

SDL_Texture* SpriteRasterCache::Get(const Sprite& sprite, float widthPx, float heightPx) {
    if (sprite.file.empty()) return nullptr;
    // Very large draws (a zoomed background) cap the raster; the renderer scales the rest.
    const float absW = std::min(std::fabs(widthPx), 8192.0f), absH = std::min(std::fabs(heightPx), 8192.0f);
    // Built in a kept buffer: every sprite looks itself up every frame.
    key_.assign(sprite.file);
    fmt::format_to(std::back_inserter(key_), "#{}x{}", Quantise(absW), Quantise(absH));
    const std::string& key = key_;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (failed_.count(sprite.file)) return nullptr;
    // The raster is made at the size asked for first, not at the step's upper end: a sprite that
    // keeps its size (nearly all of them) is then copied pixel for pixel, which the software
    // renderer does several times faster than a scaled, filtered copy.
    const int w = std::max(1, static_cast<int>(std::lround(absW)));
    const int h = std::max(1, static_cast<int>(std::lround(absH)));
    SDL_Surface* surface = Rasterise(sprite.file, w, h);
    if (!surface) {
        Debug::Warning(fmt::format("{}: cannot be drawn ({})", sprite.file, IMG_GetError()));
        failed_[sprite.file] = true;
        return nullptr;
    }
    ++rasterCount_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entries_[key] = Entry{texture, frame_};
    return texture;
}

void SpriteRasterCache::EndFrame() {
    ++frame_;
    if (frame_ % 120 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteRasterCache::Clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

}  // namespace engine::sdl
