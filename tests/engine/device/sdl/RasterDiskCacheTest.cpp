// Large rasters are kept on disk between runs: read back they are the same pixels, changed art
// is never served stale, and a damaged file is ignored (and written afresh), never trusted.
#include <cstring>
#include <fstream>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/device/sdl/RasterDiskCache.h"
#include "engine/device/sdl/SpriteRasterCache.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

// Rasterises one small SVG through SpriteRasterCache while RasterDiskCache points into a temporary
// folder, then compares pixel vectors and the number of .raster files left there. The fixture
// writes the art and sets the cache folder before each test body. Raster() ties the pieces
// together: it asks for the art at kW x kH and flattens the surface to plain ARGB values, so two
// results compare with ==.
constexpr int kW = 1000, kH = 400;  // above the size worth keeping

class RasterDisk : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it must stay declared after it.
    std::filesystem::path art = dir / "art.svg";
    RasterDisk() {
        WriteArt("#ff0000");
        sdl::RasterDiskCache::SetFolder(dir / "cache");
    }
    // The folder setting is static and would outlive the test, so it is cleared here, before dir
    // itself is destroyed.
    ~RasterDisk() override { sdl::RasterDiskCache::SetFolder({}); }
    // Truncates and rewrites the same path. The temporary stream closes at the end of the
    // statement, so the file is complete before anything reads it.
    void WriteArt(const std::string& colour) {
        std::ofstream(art) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 500 200\">"
                              "<rect width=\"500\" height=\"200\" fill=\"#203040\"/>"
                              "<circle cx=\"250\" cy=\"100\" r=\"90\" fill=\""
                           << colour << "\" stroke=\"#000000\" stroke-width=\"6\"/></svg>\n";
    }
    int Files() const {
        int n = 0;
        // directory_iterator throws on a missing folder, so even a test expecting 0 needs the
        // cache folder to exist.
        for (const auto& e : std::filesystem::directory_iterator(dir / "cache")) n += e.path().extension() == ".raster";
        return n;
    }
    // Takes ownership of s and frees it along with the converted copy.
    static std::vector<Uint32> Pixels(SDL_Surface* s) {
        std::vector<Uint32> out;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            out.insert(out.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
        return out;
    }
    std::vector<Uint32> Raster() { return Pixels(sdl::SpriteRasterCache::Rasterise(art.string(), kW, kH)); }
};

TEST_F(RasterDisk, AKeptRasterReadsBackAsTheSamePixels) {
    const auto made = Raster();
    ASSERT_EQ(Files(), 1);
    const auto read = Raster();
    EXPECT_EQ(read, made);
    EXPECT_EQ(Files(), 1);
}

TEST_F(RasterDisk, ChangedArtIsRasterisedAfreshNotReadStale) {
    const auto red = Raster();
    WriteArt("#00ff00");
    const auto green = Raster();
    EXPECT_NE(green, red);
    // The raster of the red art stays in the folder beside the new one.
    EXPECT_EQ(Files(), 2);
}

TEST_F(RasterDisk, ADamagedFileIsIgnoredAndReplaced) {
    const auto made = Raster();
    const auto file = std::filesystem::directory_iterator(dir / "cache")->path();
    // Both sizes are worked out before the loop starts, so the half is half of the intact file.
    // The second pass also relies on the first having written the file afresh, or resize_file
    // would lengthen a 10-byte stub.
    for (const auto size : {std::uintmax_t{10}, std::filesystem::file_size(file) / 2}) {
        // Cut short, then its runs garbled in place.
        std::filesystem::resize_file(file, size);
        EXPECT_EQ(Raster(), made) << size;
    }
    {
        // Opening for both in and out keeps the existing contents, so just bytes 64 to 79 change
        // and the length stays right.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(64);
        const char junk[16] = {'\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f',
                               '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f'};
        f.write(junk, sizeof junk);
    }
    EXPECT_EQ(Raster(), made);
    EXPECT_EQ(Files(), 1);
}

TEST_F(RasterDisk, SmallRastersAreNotKept) {
    // Pixels is called here for freeing the surface; its result is dropped.
    Pixels(sdl::SpriteRasterCache::Rasterise(art.string(), 200, 80));
    EXPECT_EQ(Files(), 0);
}

}  // namespace
}  // namespace engine::testing
