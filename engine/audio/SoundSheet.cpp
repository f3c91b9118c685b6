/*
 * Exports a library of clips for inspection: a WAV and a spectrogram picture per clip, one sheet
 * showing them together, and a Markdown table of levels. Write measures the clips first, and the
 * resulting rows then fix the sheet's size, the order of the tiles and the lines of the table. The
 * same spectrogram drawing serves the large pictures and the small tiles. The first failure ends
 * the export with its message, leaving the files already written in place; an empty string means
 * success.
 */
#include "engine/audio/SoundSheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/audio/Spectrogram.h"
#include "engine/audio/WavWriter.h"

namespace engine {
namespace {

// Levels shown from black to pale yellow (dBFS per band).
constexpr float kQuietest = -100.0f;
constexpr float kLoudest = -12.0f;

constexpr int kColumns = 4;
// A tile is wider than its plot by 40: 32 on the left for ticks and labels, 8 on the right. In
// height, 36 go to the two text lines above the plot and 16 to the space below.
constexpr int kTileWidth = 360, kTileHeight = 212;
constexpr int kPlotWidth = 320, kPlotHeight = 160;
constexpr int kMargin = 16;

// Maps the range linearly onto indices 0 to 199: -56 dB is halfway, 99.5, and rounds to 100. The
// clamp keeps louder bands from running into the named colours that start at 200.
std::uint8_t Shade(float db) {
    const float u = std::clamp((db - kQuietest) / (kLoudest - kQuietest), 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(u * (SheetImage::levels - 1)));
}

std::string Summary(const SoundSheet::Row& r) {
    return fmt::format("{} {:.1f} LUFS {:.1f} DBTP {:.2f} S{}", SoundClassName(r.soundClass), r.level.integrated,
                       r.level.truePeak, r.seconds, r.loop ? " LOOP" : "");
}

}  // namespace

// Find's result is dereferenced unchecked, so this relies on names() listing only clips that Find
// can return. Rows keep the order of names().
std::vector<SoundSheet::Row> SoundSheet::Measure(const AudioLibrary& library) {
    std::vector<Row> rows;
    for (const std::string& name : library.names()) {
        const AudioClip& clip = *library.Find(name);
        rows.push_back({name, clip.soundClass, clip.loopable, clip.length(),
                        Loudness::Measure(clip.samples, clip.sampleRate, clip.loopable),
                        library.mix().Target(clip.soundClass)});
    }
    return rows;
}

std::string SoundSheet::Table(const std::vector<Row>& rows) {
    std::string out =
        "| clip | class | length | integrated (LUFS) | target | true peak (dBTP) |\n"
        "|---|---|---|---|---|---|\n";
    for (const Row& r : rows)
        out +=
            fmt::format("| {} | {} | {:.2f} s{} | {:.1f} | {:.0f} | {:.1f} |\n", r.name, SoundClassName(r.soundClass),
                        r.seconds, r.loop ? " loop" : "", r.level.integrated, r.target, r.level.truePeak);
    return out;
}

// (x, y) is the plot's top left corner. Ticks and labels go to its left, so the caller must leave
// 30 pixels free there.
void SoundSheet::DrawSpectrogram(SheetImage& image, const AudioClip& clip, int x, int y, int width, int height) {
    const std::vector<float> levels = Spectrogram::Levels(clip, width, height);
    // The levels lie column after column, so the index is c * height + r, while the picture itself
    // is stored row by row.
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r)
            image.Set(x + c, y + r, Shade(levels[static_cast<std::size_t>(c * height + r)]));
    // Ticks at 100 Hz, 1 kHz and 10 kHz, with faint marks at the octaves between.
    for (float hz : {100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f}) {
        const int row = y + Spectrogram::FrequencyRow(hz, height);
        const bool major = hz == 100.0f || hz == 1000.0f || hz == 10000.0f;
        image.Fill(x - (major ? 6 : 3), row, major ? 6 : 3, 1, major ? SheetImage::text : SheetImage::faint);
    }
    // Moving up 3 centres the seven-pixel glyphs on the tick's row. The label's 18 pixels end at x
    // - 12, clear of the tick that starts at x - 6.
    image.Text(x - 30, y + Spectrogram::FrequencyRow(10000.0f, height) - 3, "10K", SheetImage::faint);
    image.Text(x - 24, y + Spectrogram::FrequencyRow(1000.0f, height) - 3, "1K", SheetImage::faint);
    image.Text(x - 26, y + Spectrogram::FrequencyRow(100.0f, height) - 3, "100", SheetImage::faint);
}

std::string SoundSheet::Write(const AudioLibrary& library, const std::filesystem::path& dir,
                              const PictureWriter& writePng, std::string* table) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        return fmt::format("{}: cannot make the folder ({})", dir.string(), ec.message());
    const std::vector<Row> rows = Measure(library);

    // Rounds up, so 9 clips take 3 rows of four columns; with no clips it is 0 and just the title
    // is drawn.
    const int sheetRows = (static_cast<int>(rows.size()) + kColumns - 1) / kColumns;
    SheetImage sheet(kMargin * 2 + kColumns * kTileWidth, kMargin * 2 + 20 + sheetRows * kTileHeight);
    sheet.Text(kMargin, kMargin,
               fmt::format("COOP SHOT SOUNDS: {} CLIPS, 50 HZ TO 16 KHZ, {:.0f} TO {:.0f} DBFS", rows.size(), kQuietest,
                           kLoudest),
               SheetImage::text, 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const AudioClip& clip = *library.Find(r.name);
        if (std::string error = WavWriter::Write(dir / (r.name + ".wav"), clip); !error.empty()) return error;

        SheetImage big(40 + 720 + kMargin, 40 + 280 + kMargin);
        big.Text(kMargin, 8, r.name, SheetImage::text, 2);
        big.Text(kMargin, 26, Summary(r), SheetImage::accent);
        DrawSpectrogram(big, clip, 40, 40, 720, 280);
        if (std::string error = writePng(big, dir / (r.name + ".png")); !error.empty()) return error;

        // Fills the sheet left to right, then down: clip 5 sits in column 1 of row 1, at x = 376,
        // y = 248. The extra 20 leaves room for the title.
        const int x = kMargin + static_cast<int>(i % kColumns) * kTileWidth;
        const int y = kMargin + 20 + static_cast<int>(i / kColumns) * kTileHeight;
        // Off means more than 2 LU from the class target in either direction, or a true peak over
        // the mix's limit. It only changes the summary's colour; the export goes on.
        const bool off = std::fabs(r.level.integrated - r.target) > 2.0f || r.level.truePeak > library.mix().truePeak;
        sheet.Text(x + 32, y + 6, r.name, SheetImage::text, 2);
        sheet.Text(x + 32, y + 24, Summary(r), off ? SheetImage::warning : SheetImage::accent);
        DrawSpectrogram(sheet, clip, x + 32, y + 36, kPlotWidth, kPlotHeight);
    }
    // Saved after the loop because each turn adds its tile to this one picture.
    if (std::string error = writePng(sheet, dir / "sounds.png"); !error.empty()) return error;

    const std::string text = Table(rows);
    std::ofstream out(dir / "levels.md", std::ios::trunc);
    out << text;
    // A file that failed to open also leaves the stream in a failed state, so this one test covers
    // both cases.
    if (!out) return fmt::format("{}: write failed", (dir / "levels.md").string());
    // Filled only once the rest has succeeded; callers that don't want the text pass null.
    if (table) *table = text;
    return {};
}

}  // namespace engine
