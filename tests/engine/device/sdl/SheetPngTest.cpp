// The sound sheet's pictures as SDL_image writes them: every pixel reads back in its colour, and
// the file is compressed.
#include <cstdint>
#include <filesystem>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/audio/SheetImage.h"
#include "engine/device/sdl/SheetPng.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

// SDL keeps the last error per thread until it quits.
class SheetPng : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(SheetPng, ReadsBackPixelForPixelAndIsCompressed) {
    // A picture like a sheet: large flat areas, a gradient and text.
    constexpr int w = 600, h = 400;
    SheetImage image(w, h);
    image.Fill(0, 0, w, h, SheetImage::background);
    for (int y = 100; y < 300; ++y)
        for (int x = 0; x < w; ++x) image.Set(x, y, static_cast<std::uint8_t>((x / 3 + y / 5) % SheetImage::levels));
    image.Text(10, 10, "cluck1 -17.0 LUFS", SheetImage::text, 2);
    TempDir dir;
    const std::filesystem::path file = dir.path() / "sheet.png";
    ASSERT_EQ(sdl::SaveSheetPng(image, file), "");

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_TRUE(rgb);
    ASSERT_EQ(rgb->w, w);
    ASSERT_EQ(rgb->h, h);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 3) {
            const auto* p = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4;
            const auto c = SheetImage::PaletteColour(image.At(x, y));
            ASSERT_TRUE(p[0] == c[0] && p[1] == c[1] && p[2] == c[2]) << x << "," << y;
        }
    // Stored uncompressed it would take a byte a pixel.
    EXPECT_LT(std::filesystem::file_size(file), static_cast<std::uintmax_t>(w * h / 4));
}

TEST_F(SheetPng, AFileThatCannotBeWrittenSaysWhichAndWhy) {
    SheetImage image(10, 10);
    const std::string error = sdl::SaveSheetPng(image, "/dev/null/sheet.png");
    EXPECT_EQ(error.rfind("/dev/null/sheet.png: cannot be written (", 0), 0u) << error;
}

}  // namespace
}  // namespace engine::testing
