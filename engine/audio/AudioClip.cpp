/*
 * Reduces a clip to a coarse envelope, one absolute peak per window of samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioClip::MeasurePeaks() {
    peaks.clear();
    if (sampleRate <= 0) return;
    // At 44100 Hz a window is 441 samples; the minimum of 1 keeps the loop advancing at tiny
    // rates.
    const auto step =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(peakStep * static_cast<float>(sampleRate))));
    for (std::size_t at = 0; at < samples.size(); at += step) {
        float peak = 0.0f;
        for (std::size_t i = at; i < std::min(samples.size(), at + step); ++i)
            peak = std::max(peak, std::fabs(samples[i]));
        peaks.push_back(peak);
    }
}

}  // namespace engine
