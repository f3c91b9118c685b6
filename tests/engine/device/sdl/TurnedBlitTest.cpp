// A turned picture drawn by our own loop lands where SDL's software renderer puts it, in the
// same colours: the two differ only along the picture's outline, where each smooths its edge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include <SDL.h>

#include "engine/device/sdl/TurnedBlit.h"

namespace engine::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The fill covers the whole surface and writes `argb` as it stands, without blending, so a colour
// with alpha 0 leaves the surface clear. The returned pointer owns the surface and frees it.
SurfacePtr Blank(int w, int h, Uint32 argb) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

// Red on the left, blue on the right, a white top row: any turn or mirror shows.
SurfacePtr Picture(Uint8 alpha) {
    SurfacePtr s = Blank(64, 32, 0);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The white row wins over the left and right halves: (10, 3) is white, (10, 20) red
            // and (40, 20) blue. The colour is not multiplied by the alpha, which is stored beside
            // it unchanged.
            const Uint32 rgb = y < 6 ? 0xffffff : x < 32 ? 0xff0000 : 0x0000ff;
            // The pitch counts bytes and a pixel takes four, so it is divided by 4 to step through
            // 32-bit values.
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = (static_cast<Uint32>(alpha) << 24) | rgb;
        }
    return s;
}

struct TurnCase {
    const char* name;
    double degrees;
    bool flipX, flipY;
    Uint8 pictureAlpha, alphaMod;
    SDL_FPoint pivot;  // relative to the box; negative: its centre
};

class Turned : public ::testing::TestWithParam<TurnCase> {};

// Draws one picture with the same box, turn, mirroring and alpha onto two equal green targets,
// once through SDL's software renderer and once through TurnedBlit, then compares the targets
// pixel by pixel.
TEST_P(Turned, LandsWhereSdlPutsIt) {
    const TurnCase& c = GetParam();
    // SDL reads this hint when a texture is created, so it has to be set before the texture below;
    // "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SurfacePtr picture = Picture(c.pictureAlpha);
    // Green appears nowhere in the picture, so a pixel that is no longer green has been drawn on.
    // The count at the end relies on this.
    SurfacePtr bySdl = Blank(200, 160, 0xff00ff00), byUs = Blank(200, 160, 0xff00ff00);
    const SDL_FRect box{60, 50, 64, 32};
    // Only x is looked at, so {0, 0} is a real pivot, the box's upper left corner.
    const bool centred = c.pivot.x < 0;
    SDL_FPoint pivot = c.pivot;

    SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl.get());
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture.get());
    ASSERT_NE(t, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, c.alphaMod);
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r, t, nullptr, &box, c.degrees, centred ? nullptr : &pivot, static_cast<SDL_RendererFlip>(flip));
    // SDL may queue draw calls; presenting carries them out, so `bySdl` holds the picture before
    // it is read. The surface belongs to the test and outlives the renderer.
    SDL_RenderPresent(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);

    TurnedBlit blit;
    // The blit is given a pointer into the picture's own pixels, so `picture` must stay alive
    // until Draw returns.
    blit.pixels = static_cast<const std::uint32_t*>(picture->pixels);
    blit.width = picture->w;
    blit.height = picture->h;
    // Here the pitch is in pixels, unlike SDL's, which is in bytes.
    blit.pitch = picture->pitch / 4;
    blit.box = box;
    // SDL took the pivot relative to the box, while the blit takes it in target coordinates, so
    // the box's origin is added. The centre is (60 + 32, 50 + 16) = (92, 66); the corner case
    // gives (60, 50).
    blit.pivot =
        centred ? SDL_FPoint{box.x + box.w / 2, box.y + box.h / 2} : SDL_FPoint{box.x + pivot.x, box.y + pivot.y};
    blit.degrees = c.degrees;
    blit.flipX = c.flipX;
    blit.flipY = c.flipY;
    blit.mod = {255, 255, 255, c.alphaMod};
    ASSERT_TRUE(blit.Draw(byUs.get(), SDL_Rect{0, 0, 200, 160}));

    // Far apart only along the outline: a band a pixel or two wide round the picture.
    int far = 0, worst = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            const Uint32 a = static_cast<Uint32*>(bySdl->pixels)[y * bySdl->pitch / 4 + x];
            const Uint32 b = static_cast<Uint32*>(byUs->pixels)[y * byUs->pitch / 4 + x];
            // The largest difference among blue, green and red; alpha is left out.
            int d = 0;
            for (int shift : {0, 8, 16})
                d = std::max(d,
                             std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
            worst = std::max(worst, d);
            if (d > 48) ++far;
        }
    // Twice the upright picture's perimeter: 2 * (64 + 32) = 192 pixels, doubled to 384.
    const int outline = 2 * (64 + 32) * 2;
    EXPECT_LT(far, outline) << "largest difference " << worst;
    // And most of the picture matches closely (a wrong turn or mirror moves whole halves).
    int painted = 0;
    // Two untouched targets would agree perfectly, so the blit must also have changed more than
    // 1024 pixels, half of the picture's 2048. Faded pixels count too, since any mix with green
    // differs from pure green.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
            if ((static_cast<Uint32*>(byUs->pixels)[y * byUs->pitch / 4 + x] & 0xffffff) != 0x00ff00) ++painted;
    EXPECT_GT(painted, 64 * 32 / 2);
}

// Picture alpha and alpha mod multiply: "upright_fading" has 200 * 100 / 255, about 78 of 255.
INSTANTIATE_TEST_SUITE_P(Cases, Turned,
                         ::testing::Values(TurnCase{"upright", 0, false, false, 255, 255, {-1, -1}},
                                           TurnCase{"a_little", 17, false, false, 255, 255, {-1, -1}},
                                           TurnCase{"quarter", 90, false, false, 255, 255, {-1, -1}},
                                           TurnCase{"half", 180, false, false, 255, 255, {-1, -1}},
                                           TurnCase{"back_a_third", -120, false, false, 255, 255, {-1, -1}},
                                           TurnCase{"about_a_corner", 40, false, false, 255, 255, {0, 0}},
                                           TurnCase{"mirrored", 30, true, false, 255, 255, {-1, -1}},
                                           TurnCase{"upside_down", 30, false, true, 255, 255, {-1, -1}},
                                           TurnCase{"half_clear_art", 60, false, false, 128, 255, {-1, -1}},
                                           TurnCase{"fading", 60, false, false, 255, 100, {-1, -1}},
                                           TurnCase{"upright_fading", 0, false, false, 200, 100, {-1, -1}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TurnedBlit, WritesOnlyInsideTheClip) {
    SurfacePtr picture = Picture(255), target = Blank(100, 100, 0xff00ff00);
    TurnedBlit blit;
    blit.pixels = static_cast<const std::uint32_t*>(picture->pixels);
    blit.width = picture->w;
    blit.height = picture->h;
    blit.pitch = picture->pitch / 4;
    // The picture is stretched to the whole target and turned about its middle. Its corners then
    // lie about 70 pixels from (50, 50) along the axes, so it reaches past the clip on every side
    // and an ignored clip would show.
    blit.box = {0, 0, 100, 100};
    blit.pivot = {50, 50};
    blit.degrees = 45;
    ASSERT_TRUE(blit.Draw(target.get(), SDL_Rect{20, 20, 30, 30}));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // The clip starts at 20 and is 30 wide and high, so 49 is the last column and row
            // inside it.
            const bool inside = x >= 20 && x < 50 && y >= 20 && y < 50;
            const Uint32 p = static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x];
            if (!inside) {
                ASSERT_EQ(p, 0xff00ff00u) << x << "," << y;
            }
        }
}

}  // namespace
}  // namespace engine::sdl
