#pragma once
// Everything needed to hear and see the sound set before a change lands: each clip as a WAV
// file and as a spectrogram picture, one sheet with every spectrogram and its levels, and a
// table of each clip's class, integrated loudness and true peak.
//
//   DIR/<clip>.wav       16-bit mono, as the game plays it
//   DIR/<clip>.png       the clip's spectrogram, large
//   DIR/sounds.png       every spectrogram on one sheet, labelled with class, LUFS and dBTP
//   DIR/levels.md        the table, also returned
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/SheetImage.h"

namespace engine {

class SoundSheet final {
public:
    struct Row {
        std::string name;
        SoundClass soundClass = SoundClass::Interface;
        bool loop = false;
        float seconds = 0.0f;
        LoudnessReading level;
        float target = 0.0f;
    };

    /// Measures every clip of `library`, in name order.
    static std::vector<Row> Measure(const AudioLibrary& library);
    /// The rows as a Markdown table.
    static std::string Table(const std::vector<Row>& rows);
    /// Writes the files above into `dir` (made if missing), the pictures through `writePng`.
    /// Returns "" or one line saying what failed.
    static std::string Write(const AudioLibrary& library, const std::filesystem::path& dir,
                             const PictureWriter& writePng, std::string* table = nullptr);
    /// The spectrogram of one clip, `width` × `height`, with a frequency scale down the left.
    static void DrawSpectrogram(SheetImage& image, const AudioClip& clip, int x, int y, int width, int height);
};

}  // namespace engine
