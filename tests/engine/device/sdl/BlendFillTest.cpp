// A blended fill of ours paints exactly what SDL's software renderer paints, inside the clip only.
#include <gtest/gtest.h>

#include <memory>

#include <SDL.h>

#include "engine/device/sdl/BlendFill.h"

namespace engine::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A gradient, so every channel value meets the fill.
SurfacePtr Ground(Uint32 format) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, format), SDL_FreeSurface);
    // The pitch is in bytes, hence the division by 4 to index 32-bit pixels. At x = 40, y = 10 red
    // is 40, green 215, and blue (280 + 30) & 0xff = 54.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0xff000000u | (static_cast<Uint32>(x) << 16) |
                                                                    (static_cast<Uint32>(255 - x) << 8) |
                                                                    static_cast<Uint32>((x * 7 + y * 3) & 0xff);
    return s;
}

struct FillCase {
    const char* name;
    Uint32 format;
    SDL_Color color;
    SDL_Rect rect, clip;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

// Two equal grounds are filled, one by SDL and one by BlendFill, then compared over the whole
// surface, so a pixel touched outside the rectangle or the clip fails too.
TEST_P(Fill, PaintsWhatSdlPaints) {
    const FillCase& c = GetParam();
    SurfacePtr bySdl = Ground(c.format), byUs = Ground(c.format);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl.get());
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, &c.clip);
    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(r, &c.rect);
    // SDL may queue draw calls; presenting carries them out, so the surface holds the fill before
    // its pixels are read.
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    ASSERT_TRUE(BlendFill(byUs.get(), c.rect, c.clip, c.color));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            const Uint32 a = static_cast<Uint32*>(bySdl->pixels)[y * bySdl->pitch / 4 + x];
            const Uint32 b = static_cast<Uint32*>(byUs->pixels)[y * byUs->pitch / 4 + x];
            // RGB888 has no alpha and its top byte means nothing, so only the colour bytes are
            // compared there.
            const Uint32 mask = c.format == SDL_PIXELFORMAT_RGB888 ? 0xffffffu : 0xffffffffu;
            ASSERT_EQ(a & mask, b & mask) << x << "," << y;
        }
}

// The cases cover a full fill, a smaller rectangle, a clip smaller than the fill (columns 40 to
// 139, rows 10 to 29) and a format without alpha. White at alpha 1 moves a channel by at most one,
// so there the rounding alone decides the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fill,
    ::testing::Values(
        FillCase{"veil", SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 89}, {0, 0, 256, 64}, {0, 0, 256, 64}},
        FillCase{"tint", SDL_PIXELFORMAT_ARGB8888, {250, 120, 7, 200}, {10, 5, 200, 40}, {0, 0, 256, 64}},
        FillCase{"clipped", SDL_PIXELFORMAT_ARGB8888, {30, 60, 90, 128}, {0, 0, 256, 64}, {40, 10, 100, 20}},
        FillCase{"window_layout", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 1}, {0, 0, 256, 64}, {0, 0, 256, 64}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine::sdl
