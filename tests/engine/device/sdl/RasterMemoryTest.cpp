// The rasters in memory stay within a bound, and those of a scene that is gone are released
// when the next scene has drawn its first frame.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/device/sdl/SpriteRasterCache.h"
#include "tests/engine/device/sdl/SdlFixture.h"

namespace engine::testing {
namespace {

class RasterMemory : public SdlDeviceTest {
protected:
    sdl::SpriteRasterCache& cache() { return device->renderer().sprites(); }
};

TEST_F(RasterMemory, TheCacheFreesTheLongestUnusedRastersPastItsBound) {
    ASSERT_NO_FATAL_FAILURE(Open(640, 480));
    const std::size_t cap = sdl::SpriteRasterCache::MaxBytes();
    const std::size_t each = 400u * 400u * 4;
    // Twice the bound's worth of art, each drawn for one frame and then no more.
    const int count = static_cast<int>(2 * cap / each) + 1;
    SpriteRef last;
    for (int i = 0; i < count; ++i) {
        last = Square("art" + std::to_string(i), "#ff0000");
        ASSERT_NE(cache().Get(*last, 400, 400), nullptr) << i;
        cache().EndFrame();
        EXPECT_LE(cache().bytes(), cap) << "after " << i + 1 << " rasters";
    }
    // What was drawn last is still there: no raster is made again.
    const auto made = cache().rasterCount();
    EXPECT_NE(cache().Get(*last, 400, 400), nullptr);
    EXPECT_EQ(cache().rasterCount(), made);
}

TEST_F(RasterMemory, ASceneThatIsGoneTakesItsRastersWithIt) {
    SpriteRef big, small;
    build = [&](Scene& s) {
        AddCamera(s);
        big = Svg("big", "<rect width=\"1000\" height=\"1000\" fill=\"#00ff00\"/>", 1000, 1000);
        AddSprite(s, "Big", big, {0, 0, 0})
            .gameObject()
            .transform()
            .SetLocalScale({0.9f, 0.9f, 1});  // 972 pixels a side
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    Frames(3);
    const std::size_t first = cache().bytes();
    ASSERT_GT(first, 800u * 800u * 4) << "the first scene's art is held while it shows";
    // The next scene shows a small sprite only.
    SceneManager::Register("SmallScene", [&](Scene& s) {
        AddCamera(s);
        small = Square("small", "#ff0000");
        AddSprite(s, "Small", small, {0, 0, 0});
    });
    SceneManager::LoadScene("SmallScene");  // as the game changes scenes: at the end of a frame
    Frames(3);
    EXPECT_LT(cache().bytes(), 200u * 200u * 4) << "only the new scene's art is held";
    EXPECT_GT(cache().bytes(), 0u);
}

}  // namespace
}  // namespace engine::testing
