#pragma once
// The last steps every synthesised clip goes through: closing a loop without a seam, taking the
// click off an abrupt end, and bringing the peak to the recipe's level.
#include <cstddef>
#include <vector>

namespace engine {

class ClipFinish final {
public:
    /// Extra samples a loop renders past its end so the end can be blended into the start.
    static std::size_t CrossfadeSamples(std::size_t loopLength, int sampleRate);
    /// Cuts `buffer` to `loopLength`. Whatever sounded past the end is faded into the start, so
    /// the last sample leads straight into the first; a loop that ends in silence is left as it is,
    /// which keeps the attack of a percussive first burst sharp.
    static void CloseLoop(std::vector<float>& buffer, std::size_t loopLength);
    /// Fades the last few milliseconds when the sound is cut off at full level.
    static void Declick(std::vector<float>& buffer, int sampleRate);
    /// Scales the buffer so its loudest sample is `peak` (a silent buffer stays silent).
    static void Normalize(std::vector<float>& buffer, float peak);
};

}  // namespace engine
