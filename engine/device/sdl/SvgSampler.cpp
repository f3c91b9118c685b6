/*
 * Answers what mean colour and opacity a rectangle of an SVG sprite has. The first query for a
 * file rasterises it small and turns the pixels into four summed-area tables, one each for red,
 * green, blue and alpha. Mean then needs four lookups per table, whatever the size of the
 * rectangle. Rasters are kept by file name, so later queries for the same file reuse the tables.
 */
#include "engine/device/sdl/SvgSampler.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {
namespace {
// Fine enough for the mean colour under a line of text.
constexpr float kLongestSide = 256.0f;
}  // namespace

SvgSampler::~SvgSampler() {
    // Unregisters only itself, so a sampler installed since then stays current.
    if (SpriteSampler::current() == this) SpriteSampler::Use(nullptr);
}

const SvgSampler::Raster& SvgSampler::RasterOf(const Sprite& sprite) {
    auto [it, added] = rasters_.try_emplace(sprite.file);
    Raster& r = it->second;
    // A failed load also leaves its entry, with ok unset, so a bad file is tried once and Mean
    // keeps returning nullopt for it.
    if (!added) return r;
    const float longest = std::max(sprite.size.x, sprite.size.y);
    if (sprite.file.empty() || longest <= 0) return r;
    // The longer side becomes 256 and the other keeps the proportion: 200 x 50 gives 256 x 64. A
    // very thin sprite still gets one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(sprite.size.x / longest * kLongestSide)));
    const int h = std::max(1, static_cast<int>(std::lround(sprite.size.y / longest * kLongestSide)));
    // Only what looks like an SVG goes to the rasteriser: on other text it keeps what it parsed.
    std::ifstream in(sprite.file, std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(in), {}};
    if (svg.find("<svg") == std::string::npos) return r;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) return r;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    if (!rgba) return r;
    r.width = rgba->w;
    r.height = rgba->h;
    // One extra column and row of zeros lets the sums read left and up without an edge test.
    const auto stride = static_cast<std::size_t>(r.width + 1);
    for (auto& s : r.sums) s.assign(stride * static_cast<std::size_t>(r.height + 1), 0.0);
    for (int y = 0; y < r.height; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < r.width; ++x) {
            const double a = row[x * 4 + 3] / 255.0;
            // Colour is weighted by alpha, so clear pixels add none of their hidden colour.
            const double v[4] = {row[x * 4] / 255.0 * a, row[x * 4 + 1] / 255.0 * a, row[x * 4 + 2] / 255.0 * a, a};
            const std::size_t at = static_cast<std::size_t>(y + 1) * stride + static_cast<std::size_t>(x + 1);
            for (int c = 0; c < 4; ++c)
                r.sums[c][at] = v[c] + r.sums[c][at - 1] + r.sums[c][at - stride] - r.sums[c][at - stride - 1];
        }
    }
    r.ok = true;
    return r;
}

std::optional<Color> SvgSampler::Mean(const Sprite& sprite, Rect part) {
    const Raster& r = RasterOf(sprite);
    if (!r.ok) return std::nullopt;
    // Pixel columns and rows covered; the raster's rows run from the top.
    auto column = [&](float u) {
        return std::clamp(static_cast<int>(std::lround(u * static_cast<float>(r.width))), 0, r.width);
    };
    auto row = [&](float v) {
        return std::clamp(static_cast<int>(std::lround((1.0f - v) * static_cast<float>(r.height))), 0, r.height);
    };
    int x0 = column(part.x), x1 = column(part.xMax()), y0 = row(part.yMax()), y1 = row(part.y);
    // A part thinner than a pixel still samples one, moved inwards at the far edge: with width
    // 256, x0 = x1 = 256 becomes 255 to 256.
    if (x1 <= x0) x1 = std::min(r.width, x0 + 1), x0 = x1 - 1;
    if (y1 <= y0) y1 = std::min(r.height, y0 + 1), y0 = y1 - 1;
    const auto stride = static_cast<std::size_t>(r.width + 1);
    double total[4];
    for (int c = 0; c < 4; ++c) {
        const auto& s = r.sums[c];
        auto at = [&](int x, int y) { return s[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)]; };
        total[c] = at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    }
    const double pixels = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    const double alpha = total[3];
    if (alpha <= 0) return Color{0, 0, 0, 0};
    // Dividing by alpha undoes the weighting: one opaque red and one clear pixel give pure red at
    // alpha 0.5.
    return Color{static_cast<float>(total[0] / alpha), static_cast<float>(total[1] / alpha),
                 static_cast<float>(total[2] / alpha), static_cast<float>(alpha / pixels)};
}

}  // namespace engine::sdl
