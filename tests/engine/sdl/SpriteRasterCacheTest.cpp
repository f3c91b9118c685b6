// Sprites are rasterised at the size they are drawn: once per size step, again when the
// window's size changes what "drawn size" means, and never per frame.
#include <gtest/gtest.h>

#include "engine/device/sdl/SpriteRasterCache.h"
#include "tests/engine/sdl/SdlFixture.h"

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
