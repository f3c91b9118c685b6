#pragma once
// Holds a clip's true peak under a ceiling without an audible edge: the gain falls smoothly just
// before a peak (a few milliseconds of look-ahead) and comes back at the release rate. Used once,
// when a clip is synthesised, never on the live mix.
#include <vector>

namespace engine {

class PeakLimiter final {
public:
    static constexpr float lookAheadSeconds = 0.0015f;
    /// 6 dB of gain reduction is gone again 60 ms after the peak.
    static constexpr float releaseDecibelsPerSecond = 100.0f;

    /// Scales `samples` so no oversampled peak passes `ceiling` (linear) as the loudness meter
    /// reads the clip heard (Loudness::HeardTruePeak). A loop is treated as circular, so the gain
    /// is continuous across its seam too.
    static void Apply(std::vector<float>& samples, int sampleRate, float ceiling, bool loop);
};

}  // namespace engine
