// Large rasters are kept on disk between runs: read back they are the same pixels, changed art
// is never served stale, and a damaged file is ignored (and written afresh), never trusted.
#include <cstring>
#include <fstream>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/device/sdl/RasterDiskCache.h"
#include "engine/device/sdl/SpriteRasterCache.h"
#include "tests/support/CacheDamage.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

constexpr int kW = 1000, kH = 400;  // above the size worth keeping

// Each test gets its own folder holding one picture and one cache. The cache folder is static
// state shared by the whole process, so the constructor points it here and the destructor clears
// it.
class RasterDisk : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it has to be declared after it.
    std::filesystem::path art = dir / "art.svg";
    RasterDisk() {
        WriteArt("#ff0000");
        sdl::RasterDiskCache::SetFolder(dir / "cache");
    }
    // This body runs before the members are destroyed, so the cache has let go of the folder by
    // the time dir goes.
    ~RasterDisk() override { sdl::RasterDiskCache::SetFolder({}); }
    // Only the circle's colour varies. "#ff0000" and "#00ff00" are equally long, so changed art
    // has the same byte count and differs in content alone.
    void WriteArt(const std::string& colour) {
        std::ofstream(art) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 500 200\">"
                              "<rect width=\"500\" height=\"200\" fill=\"#203040\"/>"
                              "<circle cx=\"250\" cy=\"100\" r=\"90\" fill=\""
                           << colour << "\" stroke=\"#000000\" stroke-width=\"6\"/></svg>\n";
    }
    int Files() const {
        int n = 0;
        // Adds 1 for each finished raster; a name ending in .part or .tmp has another extension
        // and adds 0.
        for (const auto& e : std::filesystem::directory_iterator(dir / "cache")) n += e.path().extension() == ".raster";
        return n;
    }
    // Takes ownership of the surface, which must not be null, and frees it. Rows are copied one at
    // a time because the pitch may be wider than the pixels in a row.
    static std::vector<Uint32> Pixels(SDL_Surface* s) {
        std::vector<Uint32> out;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            out.insert(out.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
        return out;
    }
    std::vector<Uint32> Raster() { return Pixels(sdl::SpriteRasterCache::Rasterise(art.string(), kW, kH)); }
    // Directory order is unspecified, so the answer is only definite while one raster is kept.
    // With none it is an empty path.
    std::filesystem::path OnlyFile() const {
        for (const auto& e : std::filesystem::directory_iterator(dir / "cache"))
            if (e.path().extension() == ".raster") return e.path();
        return {};
    }
    std::string Svg() const {
        std::ifstream in(art, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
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
    // The old picture's file stays; the new content is kept under a second name.
    EXPECT_EQ(Files(), 2);
}

TEST_F(RasterDisk, ADamagedFileIsIgnoredAndReplaced) {
    const auto made = Raster();
    const auto file = std::filesystem::directory_iterator(dir / "cache")->path();
    // Both sizes are worked out before the first cut, so the second is half of the whole file.
    // That cut shortens the file only because the Raster call before it wrote it out in full
    // again.
    for (const auto size : {std::uintmax_t{10}, std::filesystem::file_size(file) / 2}) {
        // Cut short, then its runs garbled in place.
        std::filesystem::resize_file(file, size);
        EXPECT_EQ(Raster(), made) << size;
    }
    {
        // Opened for reading and writing, the file is not truncated: 16 bytes change and its
        // length stays the same.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(64);
        const char junk[16] = {'\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f',
                               '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f', '\x7f'};
        f.write(junk, sizeof junk);
    }
    EXPECT_EQ(Raster(), made);
    EXPECT_EQ(Files(), 1);
}

// Two pictures of one size whose files are swapped: each file says what it was made for, so
// neither level is drawn with the other's background.
TEST_F(RasterDisk, SwappedFilesAreMissesNotTheOtherPicture) {
    const auto red = Raster();
    const auto redFile = OnlyFile();
    WriteArt("#00ff00");
    const auto green = Raster();
    // Two files exist by now, so this one is found by its content and size, not by OnlyFile.
    const auto greenFile = sdl::RasterDiskCache::FileFor(Svg(), kW, kH, false, false);
    ASSERT_NE(redFile, greenFile);
    // One file is parked outside the cache first, since renaming straight onto the other would
    // overwrite it.
    std::filesystem::rename(redFile, dir / "swap");
    std::filesystem::rename(greenFile, redFile);
    std::filesystem::rename(dir / "swap", greenFile);
    WarningCounter warnings;
    EXPECT_EQ(Raster(), green);
    WriteArt("#ff0000");
    EXPECT_EQ(Raster(), red);
    // One warning for each of the two lookups.
    EXPECT_EQ(warnings.lines.size(), 2u);
}

TEST_F(RasterDisk, StaleTemporaryFilesOfOursAreRemovedAtStart) {
    namespace fs = std::filesystem;
    const fs::path cache = dir / "cache";
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Case {
        std::string name;
        bool stale;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"0123456789abcdef-1000x400.raster.4242.0.part", true, true},
        {"0123456789abcdef-1000x400h.raster.4242.139871.tmp", true, true},
        {"0123456789abcdef-1000x400.raster.4243.1.part", false, false},  // being written now
        {"notes.txt", true, false},
        {"0123456789abcdef-1000x400.raster", true, false},
    };
    for (const Case& c : cases) {
        std::ofstream(cache / c.name) << "x";
        if (c.stale) fs::last_write_time(cache / c.name, old);
    }
    // The constructor set this folder while it was still empty; setting it again is what sweeps
    // the files made above.
    sdl::RasterDiskCache::SetFolder(cache);
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(cache / c.name), c.removed) << c.name;
}

TEST_F(RasterDisk, SmallRastersAreNotKept) {
    // Called only to free the surface; the pixels are not needed.
    Pixels(sdl::SpriteRasterCache::Rasterise(art.string(), 200, 80));
    EXPECT_EQ(Files(), 0);
}

// Every kind of damage is a miss with one warning: the picture is drawn as made, and the file
// written again reads back.
class RasterDamage : public RasterDisk, public ::testing::WithParamInterface<int> {};

// Used for the number of cases and their names, which are needed before a file exists, hence the
// key length of 0. The test builds the list again with the real length, so both offset lists must
// stay identical for an index to mean the same damage.
std::vector<CacheDamage> RasterDamages() {
    // The payload: format, width, height, run count, then the runs (count, pixel).
    return CacheDamages(0, {0, 1, 4, 8, 12, 15, 16, 19, 20, 28});
}

TEST_P(RasterDamage, IsAMissWithOneWarningAndTheFileIsWrittenAgain) {
    const auto made = Raster();
    const auto file = OnlyFile();
    ASSERT_FALSE(file.empty());
    // The payload starts after the key; the key's length is in the header.
    std::uint32_t keyBytes = 0;
    {
        std::ifstream in(file, std::ios::binary);
        in.seekg(24);
        in.read(reinterpret_cast<char*>(&keyBytes), 4);
    }
    // Counted from the payload's start: 12 and 15 are the first and last bytes of the run count,
    // 16 and 19 those of the first run's count, 20 begins its pixel and 28 the second run's pixel.
    const auto damages = CacheDamages(keyBytes, {0, 1, 4, 8, 12, 15, 16, 19, 20, 28});
    const CacheDamage& damage = damages[static_cast<std::size_t>(GetParam())];
    damage.apply(file);
    {
        WarningCounter warnings;
        EXPECT_EQ(Raster(), made);
        EXPECT_EQ(warnings.lines.size(), 1u);
    }
    if (!damage.rewritable) return;
    WarningCounter warnings;
    // Loaded directly, because Raster would draw the picture again on a miss and hide that the
    // file was not rewritten.
    SDL_Surface* kept = sdl::RasterDiskCache::Load(Svg(), kW, kH, false, false);
    ASSERT_NE(kept, nullptr) << "written again";
    EXPECT_EQ(Pixels(kept), made);
    EXPECT_TRUE(warnings.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RasterDamage, ::testing::Range(0, static_cast<int>(RasterDamages().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return RasterDamages()[static_cast<std::size_t>(param.param)].name;
                         });

}  // namespace
}  // namespace engine::testing
