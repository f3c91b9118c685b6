#include "engine/audio/ClipLevel.h"

#include <cmath>

#include "engine/audio/PeakLimiter.h"

namespace engine {
namespace {
constexpr int kMaxRounds = 8;
}

LoudnessReading ClipLevel::Normalize(std::vector<float>& samples, int sampleRate, bool loop, float targetLufs,
                                     float ceilingDbtp) {
    LoudnessReading r = Loudness::Measure(samples, sampleRate, loop);
    if (r.integrated <= Loudness::absoluteGate) return r;
    const float limit = ceilingDbtp - ceilingMargin;
    for (int round = 0; round < kMaxRounds; ++round) {
        const float gain = targetLufs - r.integrated;
        if (std::fabs(gain) <= tolerance && r.truePeak <= limit) break;
        const float scale = Loudness::FromDecibels(gain);
        for (float& s : samples) s *= scale;
        // Each round the limiter works on what the gain left over the ceiling; the loudness it
        // takes away is made up in the next round, with a little more limiting each time.
        if (r.truePeak + gain > limit) PeakLimiter::Apply(samples, sampleRate, Loudness::FromDecibels(limit), loop);
        r = Loudness::Measure(samples, sampleRate, loop);
    }
    return r;
}

}  // namespace engine
