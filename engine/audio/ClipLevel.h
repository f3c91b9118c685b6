#pragma once
// Brings a synthesised clip to its class's loudness: a plain gain to the target, and where that
// would push the true peak over the ceiling, the limiter takes the peaks down and the gain is
// found again, until both hold.
#include <vector>

#include "engine/audio/Loudness.h"

namespace engine {

class ClipLevel final {
public:
    /// How close to the target a clip is brought (LU).
    static constexpr float tolerance = 0.1f;
    /// The limiter aims this far under the ceiling, so the 16-bit copy the device plays stays under
    /// it, and so does the reading of a meter that oversamples finer than ours (on a sharp attack
    /// such a meter finds up to about 0.3 dB more between the samples).
    static constexpr float ceilingMargin = 0.5f;

    /// Scales (and if needed limits) `samples` to `targetLufs` with the true peak at or under
    /// `ceilingDbtp`; returns the measurement it ends with. A silent clip stays silent.
    static LoudnessReading Normalize(std::vector<float>& samples, int sampleRate, bool loop, float targetLufs,
                                     float ceilingDbtp);
};

}  // namespace engine
