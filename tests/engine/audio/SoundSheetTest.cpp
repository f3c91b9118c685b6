/*
 * Checks the sheet's text drawing, the spectrogram's levels and the files a sound sheet leaves in
 * a folder. The sheet tests load a small JSON library, then pass it to SoundSheet::Write with a
 * folder and a picture-writing callback. That callback answers with an empty string for success or
 * with an error line, so a test can record the pictures or make one fail without encoding an
 * image. Load and Write report in the same way, which is why success is compared with "".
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
#include "tests/support/TempDir.h"

using engine::SheetImage;
using engine::Spectrogram;
using nlohmann::json;

namespace {

// Keeps what the sheet hands to its picture writer, and writes an empty file in its place.
struct Pictures {
    // File name, then width and height, in the order of the calls; the tests rely on that order.
    std::vector<std::pair<std::string, std::pair<int, int>>> written;
    // The returned function holds a pointer to this object, so the Pictures must live for as long
    // as the writer is in use.
    engine::PictureWriter Writer() {
        return [this](const SheetImage& image, const std::filesystem::path& file) {
            written.push_back({file.filename().string(), {image.width(), image.height()}});
            // Opening the stream is what creates the file; without it the check that the PNGs
            // exist would fail.
            std::ofstream(file) << "";
            return std::string();
        };
    }
};

class SheetFiles : public ::testing::Test {
protected:
    // A folder of this run's own, so two runs of the suite at once never write into each other's.
    engine::testing::TempDir temp;
    // Initialised from temp, so it must stay declared after it. The fixture does not create this
    // folder.
    std::filesystem::path dir = temp.path() / "sheet";
};

}  // namespace

// At scale 2 each font pixel covers 2x2 image pixels. The C's corner is blank, so its top row is
// met at x = 10 + 2 and its left side at y = 10 + 2.
TEST(SheetImageText, DrawsTheFontsPixelsInTheColourAsked) {
    SheetImage image(200, 40);
    image.Text(10, 10, "cluck1 -17.0 LUFS", SheetImage::text, 2);
    EXPECT_EQ(image.At(12, 10), SheetImage::text) << "the top of the C, one font pixel in";
    EXPECT_EQ(image.At(10, 12), SheetImage::text) << "the C's left side";
    // Pixels are stored row by row: y * width + x, here 10 * 200 + 12 = 2012.
    EXPECT_EQ(image.pixels()[static_cast<std::size_t>(10 * 200 + 12)], SheetImage::text);
}

TEST(Spectrogram, AToneLightsItsOwnBandAtItsLevel) {
    engine::AudioClip clip;
    // Half a second at 44100 Hz. The clip's own sample rate is not set here, so its default has to
    // agree with the rate used in the sine.
    for (int i = 0; i < 22050; ++i)
        clip.samples.push_back(0.5f *
                               std::sin(2.0f * std::numbers::pi_v<float> * 1000.0f * static_cast<float>(i) / 44100.0f));
    const int rows = 160;
    // Ten columns of 160 levels in one flat vector, indexed column * rows + row. Column 5 starts
    // at 800, away from the clip's two ends.
    const std::vector<float> levels = Spectrogram::Levels(clip, 10, rows);
    const int row = Spectrogram::FrequencyRow(1000.0f, rows);
    // Rows are narrower than the analysis bins up here, so the tone's level shows on a row next to it at least.
    const float brightest = std::max({levels[static_cast<std::size_t>(5 * rows + row - 1)],
                                      levels[static_cast<std::size_t>(5 * rows + row)],
                                      levels[static_cast<std::size_t>(5 * rows + row + 1)]});
    EXPECT_NEAR(brightest, -6.0f, 1.0f) << "a -6 dBFS sine";
    // Two octaves above and, on the next line, two below the tone: both must lie over 50 dB under
    // it, so energy smeared across the rows would fail.
    EXPECT_LT(levels[static_cast<std::size_t>(5 * rows + Spectrogram::FrequencyRow(4000.0f, rows))], -60.0f);
    EXPECT_LT(levels[static_cast<std::size_t>(5 * rows + Spectrogram::FrequencyRow(250.0f, rows))], -60.0f);
    // Going from frequency to row and back loses the fraction of a row, hence the 40 Hz allowance.
    EXPECT_NEAR(Spectrogram::RowFrequency(row, rows), 1000.0f, 40.0f);
}

TEST_F(SheetFiles, WritesEveryClipItsPictureTheSheetAndTheTable) {
    engine::AudioLibrary library;
    const json levels = {
        {"classes", {{"music", -24}, {"weapon", -16}, {"chicken", -17}, {"interface", -25}, {"jingle", -17}}}};
    // The innermost braces make one layer object and the pair around them the array that holds it.
    const json tick = {{"duration", 0.1}, {"class", "interface"}, {"layers", {{{"wave", "sine"}, {"freq", 880}}}}};
    json shot = tick;
    // The two clips differ in nothing but their class, so any difference in their levels in the
    // table comes from the class loudness.
    shot["class"] = "weapon";
    ASSERT_EQ(library.Load(json{{"loudness", levels}, {"clips", {{"tick", tick}, {"shot", shot}}}}, "s.json"), "");
    std::string table;
    Pictures pictures;
    // Neither "made" nor "here" exists yet, so Write has to create the nested folders itself.
    ASSERT_EQ(engine::SoundSheet::Write(library, dir / "made" / "here", pictures.Writer(), &table), "");
    for (const char* file : {"tick.wav", "shot.wav", "tick.png", "shot.png", "sounds.png", "levels.md"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "made" / "here" / file)) << file;
    ASSERT_EQ(pictures.written.size(), 3u);
    // Pictures come in order of clip name, not in the order listed above (nlohmann's json keeps
    // object keys sorted), and the whole sheet comes last.
    EXPECT_EQ(pictures.written[0].first, "shot.png");
    EXPECT_EQ(pictures.written[1].first, "tick.png");
    EXPECT_EQ(pictures.written[2].first, "sounds.png");
    // The last two columns are the level reached and the class's target, so a clip of 0.1 s must
    // still land on -16.0.
    EXPECT_NE(table.find("| shot | weapon | 0.10 s | -16.0 | -16 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| tick | interface | 0.10 s | -25.0 | -25 |"), std::string::npos) << table;
    EXPECT_GT(pictures.written[2].second.first * pictures.written[2].second.second, 0);
}

TEST_F(SheetFiles, APictureThatCannotBeWrittenStopsWithItsLine) {
    engine::AudioLibrary library;
    const json levels = {
        {"classes", {{"music", -24}, {"weapon", -16}, {"chicken", -17}, {"interface", -25}, {"jingle", -17}}}};
    const json tick = {{"duration", 0.1}, {"class", "interface"}, {"layers", {{{"wave", "sine"}, {"freq", 880}}}}};
    ASSERT_EQ(library.Load(json{{"loudness", levels}, {"clips", {{"tick", tick}}}}, "s.json"), "");
    const auto failing = [](const SheetImage&, const std::filesystem::path& file) {
        return file.string() + ": disk full";
    };
    // The writer's message must come back unchanged, and it names the clip's own picture, which is
    // written before the sheet's.
    EXPECT_EQ(engine::SoundSheet::Write(library, dir, failing), (dir / "tick.png").string() + ": disk full");
}

TEST_F(SheetFiles, AFolderThatCannotBeMadeSaysSo) {
    std::filesystem::create_directories(dir);
    // A regular file where a parent folder is needed makes creating "sub" fail on any platform.
    // The temporary stream closes at the end of the statement.
    std::ofstream(dir / "file") << "x";
    engine::AudioLibrary library;
    // The library is empty, so the folder error cannot depend on having clips. The temporary
    // Pictures lives until the end of the full expression, long enough for the writer that points
    // to it.
    EXPECT_NE(
        engine::SoundSheet::Write(library, dir / "file" / "sub", Pictures().Writer()).find("cannot make the folder"),
        std::string::npos);
}
