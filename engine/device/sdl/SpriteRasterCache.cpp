#include "engine/device/sdl/SpriteRasterCache.h"

#include <cmath>

#include <SDL_image.h>

#include "engine/core/Debug.h"

namespace engine::sdl {
namespace {
// Textures unused for this many frames are released (a scene change frees its art).
constexpr std::uint64_t kIdleFrames = 600;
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
    std::string key = sprite.file;
    key += '#';
    key += std::to_string(Quantise(absW));
    key += 'x';
    key += std::to_string(Quantise(absH));
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (failed_.count(sprite.file)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb");
    // The raster is made at the size asked for first, not at the step's upper end: a sprite that
    // keeps its size (nearly all of them) is then copied pixel for pixel, which the software
    // renderer does several times faster than a scaled, filtered copy.
    const int w = std::max(1, static_cast<int>(std::lround(absW)));
    const int h = std::max(1, static_cast<int>(std::lround(absH)));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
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
