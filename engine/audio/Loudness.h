#pragma once
// How loud a clip is heard, read by libebur128: integrated loudness in LUFS (K-weighted mean
// square over 400 ms blocks with 75 % overlap, gated at -70 LUFS and 10 LU below the ungated
// level) and the true peak in dBTP (the signal oversampled, so peaks between samples count).
//
// Game sounds are often shorter than one block, and loops are heard over and over, so two rules
// sit on top of the standard measurement:
// - a loop is measured as it is heard: played round until at least three seconds have passed (a
//   longer loop once round) and on for one block past the seam, so blocks and the true-peak
//   filter run across the join;
// - a one-shot shorter than one block is measured as a single block as long as the clip itself
//   (the mean square over the sound, without padding silence that no one hears);
// - a one-shot's true peak includes the few milliseconds of silence after it, where the
//   oversampled signal still rings.
#include <span>
#include <vector>

namespace engine {

struct LoudnessReading {
    float integrated = -70.0f;  // LUFS; -70 or below for silence
    float truePeak = -120.0f;   // dBTP
};

class Loudness final {
public:
    /// Blocks at or below this loudness never count.
    static constexpr float absoluteGate = -70.0f;

    /// Integrated loudness of mono samples under the standard's rules (only whole blocks count;
    /// fewer samples than one block read as silence).
    static float Integrated(std::span<const float> samples, int sampleRate);
    /// True peak of mono samples: the largest magnitude of the oversampled signal.
    static float TruePeak(std::span<const float> samples, int sampleRate);
    /// Largest magnitude of the four-times oversampled signal around each sample, one value per
    /// sample: what a limiter must keep under its ceiling (an estimate close to TruePeak's).
    static void TruePeakEnvelope(std::span<const float> samples, std::span<float> out);
    /// The samples as the game's rules measure them (see above): a loop going round, a one-shot
    /// with its silence after it.
    static std::vector<float> AsHeard(std::span<const float> samples, int sampleRate, bool loop);
    /// The true peak of the samples as heard.
    static float HeardTruePeak(std::span<const float> samples, int sampleRate, bool loop);
    /// Both, with the game's rules for loops and short one-shots (see above).
    static LoudnessReading Measure(std::span<const float> samples, int sampleRate, bool loop);

    static float ToDecibels(float linear);
    static float FromDecibels(float decibels);
};

}  // namespace engine
