#pragma once
// A picture of a clip's spectrum over time: short-time Fourier magnitudes (Hann window of 1024
// samples) on a logarithmic frequency axis, in dBFS (a full-scale sine reads 0 dB in its band).
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Spectrogram final {
public:
    static constexpr float lowestHz = 50.0f;
    static constexpr float highestHz = 16000.0f;

    /// `columns` × `rows` levels in dB, column-major from the clip's start, row 0 the highest band.
    static std::vector<float> Levels(const AudioClip& clip, int columns, int rows);
    /// The frequency shown by `row` of `rows`.
    static float RowFrequency(int row, int rows);
    /// The row that shows `hz`.
    static int FrequencyRow(float hz, int rows);
};

}  // namespace engine
