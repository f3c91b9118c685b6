#pragma once
// Textures rasterised from SVG sprites at the pixel size they are drawn, cached per size.
// Sizes share a texture within steps of about 4 %, so a sprite that grows every frame (an egg
// in flight) is rasterised a handful of times, not once per frame; each raster has the size
// first drawn, so a sprite that keeps its size is copied without scaling.
#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "engine/render/Sprite.h"

namespace engine::sdl {

class SpriteRasterCache final {
public:
    explicit SpriteRasterCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteRasterCache();
    SpriteRasterCache(const SpriteRasterCache&) = delete;
    SpriteRasterCache& operator=(const SpriteRasterCache&) = delete;

    /// A texture of the sprite for a drawn size in pixels; nullptr if the file cannot be read.
    SDL_Texture* Get(const Sprite& sprite, float widthPx, float heightPx);
    /// Drops textures not used for a while (call once per frame).
    void EndFrame();
    void Clear();
    /// Rounds a drawn size to the cache step (exposed for tests).
    static int Quantise(float px);
    /// Rasterises an SVG file to fit w x h pixels (keeping its proportions), as SDL_image does;
    /// large pictures are rasterised in strips on several threads. Null (SDL_GetError says why)
    /// if the file cannot be read or drawn; the caller frees the surface.
    static SDL_Surface* Rasterise(const std::string& file, int w, int h);
    /// Rasters made so far (tests and benchmarks check that drawing does not rasterise).
    std::uint64_t rasterCount() const { return rasterCount_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, bool> failed_;
    std::string key_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterCount_ = 0;
};

}  // namespace engine::sdl
