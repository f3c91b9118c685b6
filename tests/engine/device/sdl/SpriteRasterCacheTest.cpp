// Sprites are rasterised at the size they are drawn: once per size step, again when the
// window's size changes what "drawn size" means, and never per frame.
#include <cstdlib>
#include <fstream>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/device/sdl/SpriteRasterCache.h"
#include "tests/engine/device/sdl/SdlFixture.h"

namespace engine::testing {
namespace {

int TextureWidth(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return w;
}

class RasterCache : public SdlDeviceTest {
protected:
    sdl::SpriteRasterCache& cache() { return device->renderer().sprites(); }
};

TEST_F(RasterCache, ASpriteDrawnAtOneSizeIsRasterisedOnce) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto sprite = Square("cache", "#ff0000");
    SDL_Texture* first = cache().Get(*sprite, 100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache().rasterCount(), 1u);
    EXPECT_NEAR(TextureWidth(first), 100, 5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cache().Get(*sprite, 100, 100), first);
    EXPECT_EQ(cache().rasterCount(), 1u);
}

TEST_F(RasterCache, AGrowingSpriteIsRasterisedOncePerStepNotPerFrame) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto sprite = Square("grow", "#ff0000");
    // An egg flying at the screen: 100 sizes from 100 to 150 pixels.
    for (float px = 100; px < 150; px += 0.5f) {
        SDL_Texture* t = cache().Get(*sprite, px, px);
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(TextureWidth(t), px, px * 0.05f + 1) << px;  // close to the drawn size: sharp
    }
    // Half a doubling at 16 steps per doubling: about nine rasters.
    EXPECT_GE(cache().rasterCount(), 5u);
    EXPECT_LE(cache().rasterCount(), 12u);
}

TEST_F(RasterCache, StepsNeverFallBelowTheDrawnSizeNorFarAboveIt) {
    for (float px : {1.0f, 7.5f, 9.0f, 64.0f, 108.0f, 333.3f, 1080.0f, 3840.0f}) {
        const int q = sdl::SpriteRasterCache::Quantise(px);
        EXPECT_GE(q, px) << px;
        EXPECT_LE(q, px * 1.05f + 1) << px;
    }
}

TEST_F(RasterCache, AnUnreadableSpriteIsSkippedAndNotRetriedEveryFrame) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto broken = std::make_shared<Sprite>();
    broken->file = (dir / "missing.svg").string();
    broken->size = {100, 100};
    EXPECT_EQ(cache().Get(*broken, 100, 100), nullptr);
    EXPECT_EQ(cache().Get(*broken, 200, 200), nullptr);
    EXPECT_EQ(cache().rasterCount(), 0u);
}

// Large pictures are rasterised in strips side by side; the result must be the picture drawn in
// one pass, with no seams, whatever the viewBox's origin and however it is stretched.
struct StripCase {
    const char* name;
    std::string file;  // below resources/, or empty for the fixture
    int w, h;
};

class StripRaster : public ::testing::TestWithParam<StripCase> {
protected:
    TempDir dir;
    std::string Fixture() {
        // Shapes and a gradient crossing every strip edge, drawn from an off-origin viewBox.
        const auto path = dir / "wide.svg";
        std::ofstream(path)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"300\" viewBox=\"-50 -20 1200 300\">"
               "<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"-50\" y1=\"0\" x2=\"1150\" "
               "y2=\"0\">"
               "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"1\" "
               "stop-color=\"#0000ff\"/></linearGradient></defs>"
               "<rect x=\"-50\" y=\"-20\" width=\"1200\" height=\"300\" fill=\"url(#g)\"/>"
               "<path d=\"M -40 270 L 1140 -10 L 1140 40 Z\" fill=\"#ffee00\" stroke=\"#202020\" stroke-width=\"7\"/>"
               "<circle cx=\"550\" cy=\"130\" r=\"120\" fill=\"#30c040\" fill-opacity=\"0.6\"/></svg>\n";
        return path.string();
    }
};

TEST_P(StripRaster, MatchesTheOnePassRaster) {
    const StripCase& c = GetParam();
    const std::string file = c.file.empty() ? Fixture() : std::string(COOPSHOT_SOURCE_RESOURCES) + "/" + c.file;
    SDL_Surface* strips = sdl::SpriteRasterCache::Rasterise(file, c.w, c.h);
    SDL_Surface* whole = sdl::SpriteRasterCache::Rasterise(file, c.w, c.h, false, false, /*strips=*/false);
    ASSERT_NE(strips, nullptr) << SDL_GetError();
    ASSERT_NE(whole, nullptr) << SDL_GetError();
    ASSERT_EQ(strips->w, c.w);
    ASSERT_EQ(strips->h, c.h);
    ASSERT_EQ(whole->w, c.w);
    ASSERT_EQ(whole->h, c.h);
    ASSERT_EQ(strips->format->format, whole->format->format);
    int worst = 0, worstX = 0;
    for (int y = 0; y < whole->h; ++y) {
        const auto* a = static_cast<const Uint8*>(strips->pixels) + y * strips->pitch;
        const auto* b = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
        for (int i = 0; i < whole->w * 4; ++i)
            if (std::abs(a[i] - b[i]) > worst) {
                worst = std::abs(a[i] - b[i]);
                worstX = i / 4;
            }
    }
    // Coordinates shifted by a strip's origin round a little differently in floats, which moves
    // anti-aliased edges by a few levels; a seam or an offset strip would differ by far more.
    EXPECT_LE(worst, 8) << "at column " << worstX;
    SDL_FreeSurface(strips);
    SDL_FreeSurface(whole);
}

INSTANTIATE_TEST_SUITE_P(Pictures, StripRaster,
                         ::testing::Values(StripCase{"fixture", "", 2400, 600},
                                           StripCase{"fixture_odd_size", "", 2401, 601},
                                           StripCase{"fixture_stretched", "", 3120, 600},
                                           StripCase{"level_background", "art/levels/plain_crazy.svg", 2560, 720}),
                         [](const auto& test) { return std::string(test.param.name); });

// A picture drawn wider (or taller) than its proportions is rasterised at exactly the drawn
// size, stretched, so it is copied unscaled instead of being stretched with filtering every frame.
struct StretchCase {
    const char* name;
    int w, h;
};

class StretchedRaster : public ::testing::TestWithParam<StretchCase> {
protected:
    TempDir dir;
};

TEST_P(StretchedRaster, FillsExactlyTheDrawnSize) {
    const auto path = dir / "square.svg";
    std::ofstream(path)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
           "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/></svg>\n";
    const StretchCase& c = GetParam();
    SDL_Surface* s = sdl::SpriteRasterCache::Rasterise(path.string(), c.w, c.h);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, c.w);
    EXPECT_EQ(s->h, c.h);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    int covered = 0;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
            covered += (p >> 24) > 200 && ((p >> 16) & 0xff) > 200;
        }
    EXPECT_GE(covered, static_cast<int>(0.98 * c.w * c.h)) << "the square covers the whole raster";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchedRaster,
                         ::testing::Values(StretchCase{"three_times_wider", 300, 100},
                                           StretchCase{"three_times_taller", 100, 300},
                                           StretchCase{"flap_sky_stretch_in_strips", 2875, 1080},
                                           StretchCase{"as_drawn", 120, 120}),
                         [](const auto& test) { return std::string(test.param.name); });

// The real window (SDL's dummy video driver in tests): a resize redraws the sprite at the new
// scale from a fresh raster, placed by the new screen size, and steady frames reuse it.
TEST_F(RasterCache, AWindowResizeRasterisesAgainAtTheNewSize) {
    build = [&](Scene& s) {
        AddCamera(s);
        AddSprite(s, "Square", Square("resize", "#ff0000"), {0, 0, 0});
    };
    ASSERT_NO_FATAL_FAILURE(Open(1920, 1080, /*window=*/true));
    Frames(2);
    ExpectCovers(Find(Read(), Red), 906, 486, 1014, 594);
    const auto before = cache().rasterCount();
    ASSERT_GE(before, 1u);

    SDL_Window* window = SDL_RenderGetWindow(device->renderer().renderer());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1280, 720);
    Frames(1);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(cache().rasterCount(), before + 1);
    // 72 pixels per world unit now, about the new centre (640, 360).
    ExpectCovers(Find(Read(), Red), 604, 324, 676, 396);

    Frames(3);
    EXPECT_EQ(cache().rasterCount(), before + 1);
}

}  // namespace
}  // namespace engine::testing
