/*
 * Edits rendered buffers in place. A loop is rendered CrossfadeSamples longer than it will be, and
 * CloseLoop blends that surplus into the start before cutting it off.
 */
#include "engine/audio/ClipFinish.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float silent = 1e-4f;
}

// At 48 kHz the 30 ms are 1440 samples; a loop of 4000 samples gets 1000.
std::size_t ClipFinish::CrossfadeSamples(std::size_t loopLength, int sampleRate) {
    // 30 ms hides the join of a noise or chord loop; short loops give up a quarter at most.
    return std::min(static_cast<std::size_t>(sampleRate * 3 / 100), loopLength / 4);
}

void ClipFinish::CloseLoop(std::vector<float>& buffer, std::size_t loopLength) {
    // The inner min keeps the subtraction from wrapping when the buffer is shorter than the loop;
    // the fade is then 0 and the resize pads with silence.
    const std::size_t fade = std::min(buffer.size() - std::min(buffer.size(), loopLength), loopLength);
    float tail = 0.0f;
    for (std::size_t i = loopLength; i < loopLength + fade; ++i) tail = std::max(tail, std::fabs(buffer[i]));
    if (tail > silent) {
        for (std::size_t i = 0; i < fade; ++i) {
            // At i = 0 the weight is 0, so the loop starts on the very sample that would have
            // followed its last one.
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            buffer[i] = buffer[i] * w + buffer[loopLength + i] * (1.0f - w);
        }
    }
    buffer.resize(loopLength);
}

void ClipFinish::Declick(std::vector<float>& buffer, int sampleRate) {
    const std::size_t fade = std::min(buffer.size(), static_cast<std::size_t>(sampleRate * 3 / 1000));
    const std::size_t from = buffer.size() - fade;
    // Ends on exactly 0: at 48 kHz the 144 factors run from 143/144 down to 0.
    for (std::size_t i = 0; i < fade; ++i)
        buffer[from + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(fade);
}

void ClipFinish::Normalize(std::vector<float>& buffer, float peak) {
    float loudest = 0.0f;
    for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : buffer) s *= gain;
}

}  // namespace engine
