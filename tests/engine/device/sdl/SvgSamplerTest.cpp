// The colours the layout check reads off the game's pictures: the mean of a part of a sprite as
// SDL_image draws its file.
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/device/sdl/SvgSampler.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

// SDL keeps the last error per thread until it quits.
class SvgSamplerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

Sprite Picture(const std::filesystem::path& file, float w, float h) {
    Sprite s;
    s.file = file.string();
    s.size = {w, h};
    return s;
}

TEST_F(SvgSamplerTest, ReadsEachPartsColourAndCoverage) {
    TempDir dir;
    // Red on the left half, a blue strip along the top right quarter, nothing below it.
    std::ofstream(dir / "two.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
        <rect x="0" y="0" width="100" height="100" fill="#ff0000"/>
        <rect x="100" y="0" width="100" height="50" fill="#0000ff"/></svg>)";
    sdl::SvgSampler sampler;
    const Sprite sprite = Picture(dir / "two.svg", 200, 100);
    const auto red = sampler.Mean(sprite, {0.1f, 0.1f, 0.3f, 0.8f});
    ASSERT_TRUE(red);
    EXPECT_NEAR(red->r, 1.0f, 0.01f);
    EXPECT_NEAR(red->b, 0.0f, 0.01f);
    EXPECT_NEAR(red->a, 1.0f, 0.01f);
    // The lower right is empty, the upper right blue: the origin is the sprite's lower left.
    const auto right = sampler.Mean(sprite, {0.5f, 0.0f, 0.5f, 1.0f});
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->b, 1.0f, 0.01f);
    EXPECT_NEAR(right->a, 0.5f, 0.02f);
    const auto empty = sampler.Mean(sprite, {0.6f, 0.05f, 0.3f, 0.3f});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->a, 0.0f);
}

TEST_F(SvgSamplerTest, APictureThatCannotBeReadHasNoColour) {
    TempDir dir;
    std::ofstream(dir / "broken.svg") << "not a picture";
    sdl::SvgSampler sampler;
    EXPECT_FALSE(sampler.Mean(Picture(dir / "missing.svg", 10, 10), {0, 0, 1, 1}));
    EXPECT_FALSE(sampler.Mean(Picture(dir / "broken.svg", 10, 10), {0, 0, 1, 1}));
    EXPECT_FALSE(sampler.Mean(Picture("", 10, 10), {0, 0, 1, 1}));
}

}  // namespace
}  // namespace engine::testing
