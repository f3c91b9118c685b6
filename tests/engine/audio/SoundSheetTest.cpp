/*
 * Checks pictures and tables made from sounds: a palette image written as PNG and decoded again,
 * spectrogram levels measured on a known sine, and a whole sheet written from a two-clip library.
 * DecodePng is a small separate reader shared by the two picture checks, so a picture passes only
 * if its bytes follow the PNG layout. Tests that touch the disk use the SheetFiles fixture, whose
 * folder is named after the running test and does not exist when the test body starts.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SheetImage.h"
#include "engine/audio/SoundSheet.h"
#include "engine/audio/Spectrogram.h"

using engine::SheetImage;
using engine::Spectrogram;
using nlohmann::json;

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// PNG stores numbers with the most significant byte first: the bytes 0, 0, 1, 44 give 256 + 44 =
// 300. The caller must make sure that at + 3 is inside the vector.
std::uint32_t Big(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Reads back what SheetImage writes (stored deflate blocks) and returns the palette indices, row
// by row; fails the test on a bad signature, a bad chunk checksum or a short image.
std::vector<std::uint8_t> DecodePng(const std::vector<std::uint8_t>& png, int& width, int& height) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(png.size() > 8 && std::equal(signature, signature + 8, png.begin()));
    std::vector<std::uint8_t> z;
    std::size_t at = 8;
    // Length, type and checksum take four bytes each, so a chunk is its data plus 12 bytes. An
    // IHDR with 13 data bytes moves `at` on by 25.
    while (at + 12 <= png.size()) {
        const std::uint32_t n = Big(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // CRC-32 one bit at a time: it starts from all ones, covers the type and the data but not
        // the length, and is inverted before the comparison.
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = at + 4; i < at + 8 + n; ++i) {
            crc ^= png[i];
            for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        EXPECT_EQ(crc ^ 0xFFFFFFFFu, Big(png, at + 8 + n)) << type;
        if (type == "IHDR") {
            width = static_cast<int>(Big(png, at + 8));
            height = static_cast<int>(Big(png, at + 12));
        }
        // The compressed stream may be split over several IDAT chunks at arbitrary places, so the
        // parts are joined before block headers are read.
        if (type == "IDAT") z.insert(z.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8), png.begin() + static_cast<std::ptrdiff_t>(at + 8 + n));
        at += 12 + n;
    }
    std::vector<std::uint8_t> raw;
    // Skips the two-byte zlib header. Each stored block then has five bytes in front: a flag byte
    // whose lowest bit marks the last block, the length with its low byte first, and the length's
    // complement, which is stepped over.
    for (std::size_t p = 2; p + 5 <= z.size();) {
        const bool last = z[p] & 1;
        const std::size_t len = z[p + 1] | (z[p + 2] << 8);
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p + 5), z.begin() + static_cast<std::ptrdiff_t>(p + 5 + len));
        p += 5 + len;
        if (last) break;
    }
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        // A filter byte precedes each row's pixels, so at width 300 row 2 starts at byte 2 * 301 =
        // 602.
        const std::size_t row = static_cast<std::size_t>(y) * (static_cast<std::size_t>(width) + 1);
        if (row + 1 + static_cast<std::size_t>(width) > raw.size()) {
            ADD_FAILURE() << "image data ends at row " << y;
            break;
        }
        // Filter 0 means the row is stored as it is. With another filter the bytes would be
        // differences, not palette indices.
        EXPECT_EQ(raw[row], 0) << "filter byte of row " << y;
        pixels.insert(pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(row + 1), raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + static_cast<std::size_t>(width)));
    }
    return pixels;
}

class SheetFiles : public ::testing::Test {
protected:
    // Clears what an interrupted run may have left, and leaves the folder missing so that a test
    // can check that it gets created.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("coopshot-sheet-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(SheetFiles, APngReadsBackPixelForPixel) {
    // Tall enough to need several stored blocks.
    SheetImage image(300, 400);
    // Neighbours differ by 7 across and 3 down (before wrapping), so a shifted row or swapped axes
    // would not match.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) image.Set(x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % 205));
    image.Text(10, 10, "cluck1 -17.0 LUFS", SheetImage::text, 2);
    std::filesystem::create_directories(dir);
    ASSERT_EQ(image.WritePng(dir / "t.png"), "");
    int w = 0, h = 0;
    const std::vector<std::uint8_t> pixels = DecodePng(ReadBytes(dir / "t.png"), w, h);
    ASSERT_EQ(w, 300);
    ASSERT_EQ(h, 400);
    ASSERT_EQ(pixels.size(), 300u * 400u);
    for (int y = 0; y < 400; y += 37)
        for (int x = 0; x < 300; x += 13) ASSERT_EQ(pixels[static_cast<std::size_t>(y * 300 + x)], image.At(x, y)) << x << "," << y;
    // At scale 2 a font pixel covers 2 x 2 image pixels, so x = 12 is the second font column and y
    // = 12, checked next, the second font row.
    EXPECT_EQ(image.At(12, 10), SheetImage::text) << "the top of the C, one font pixel in";
    EXPECT_EQ(image.At(10, 12), SheetImage::text) << "the C's left side";
}

TEST(Spectrogram, AToneLightsItsOwnBandAtItsLevel) {
    engine::AudioClip clip;
    for (int i = 0; i < 22050; ++i)
        clip.samples.push_back(0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 1000.0f * static_cast<float>(i) / 44100.0f));
    const int rows = 160;
    // The levels lie column after column, so `5 * rows + row` picks column 5 of 10, in the middle
    // of the tone and away from its ends.
    const std::vector<float> levels = Spectrogram::Levels(clip, 10, rows);
    const int row = Spectrogram::FrequencyRow(1000.0f, rows);
    // Rows are narrower than the analysis bins up here, so the tone's level shows on a row next to it at least.
    const float brightest = std::max({levels[static_cast<std::size_t>(5 * rows + row - 1)], levels[static_cast<std::size_t>(5 * rows + row)],
                                      levels[static_cast<std::size_t>(5 * rows + row + 1)]});
    // An amplitude of 0.5 is 20 * log10(0.5), about -6.02 dB.
    EXPECT_NEAR(brightest, -6.0f, 1.0f) << "a -6 dBFS sine";
    EXPECT_LT(levels[static_cast<std::size_t>(5 * rows + Spectrogram::FrequencyRow(4000.0f, rows))], -60.0f);
    EXPECT_LT(levels[static_cast<std::size_t>(5 * rows + Spectrogram::FrequencyRow(250.0f, rows))], -60.0f);
    EXPECT_NEAR(Spectrogram::RowFrequency(row, rows), 1000.0f, 40.0f);
}

TEST_F(SheetFiles, WritesEveryClipItsPictureTheSheetAndTheTable) {
    engine::AudioLibrary library;
    const json levels = {{"classes", {{"music", -24}, {"weapon", -16}, {"chicken", -17}, {"interface", -25}, {"jingle", -17}}}};
    const json tick = {{"duration", 0.1}, {"class", "interface"}, {"layers", {{{"wave", "sine"}, {"freq", 880}}}}};
    // A copy that differs only in its class, so the -16.0 and -25.0 expected in the table come
    // from the class levels and not from the sound itself.
    json shot = tick;
    shot["class"] = "weapon";
    ASSERT_EQ(library.Load(json{{"loudness", levels}, {"clips", {{"tick", tick}, {"shot", shot}}}}, "s.json"), "");
    std::string table;
    // Neither "made" nor "here" exists yet, so Write has to create the whole path.
    ASSERT_EQ(engine::SoundSheet::Write(library, dir / "made" / "here", &table), "");
    for (const char* file : {"tick.wav", "shot.wav", "tick.png", "shot.png", "sounds.png", "levels.md"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "made" / "here" / file)) << file;
    EXPECT_NE(table.find("| shot | weapon | 0.10 s | -16.0 | -16 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| tick | interface | 0.10 s | -25.0 | -25 |"), std::string::npos) << table;
    int w = 0, h = 0;
    const std::size_t pixels = DecodePng(ReadBytes(dir / "made" / "here" / "sounds.png"), w, h).size();
    EXPECT_GT(w * h, 0);
    EXPECT_EQ(pixels, static_cast<std::size_t>(w * h));
}

TEST_F(SheetFiles, AFolderThatCannotBeMadeSaysSo) {
    std::filesystem::create_directories(dir);
    // A plain file stands where a parent folder is needed, so making "sub" below it fails whatever
    // the user's permissions.
    std::ofstream(dir / "file") << "x";
    engine::AudioLibrary library;
    EXPECT_NE(engine::SoundSheet::Write(library, dir / "file" / "sub").find("cannot make the folder"), std::string::npos);
}
