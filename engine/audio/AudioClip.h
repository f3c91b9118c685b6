#pragma once
// A sound held in memory: mono samples in -1..1, synthesised at start-up.
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    /// Built to repeat without a seam (automatic fire, music); a hint for whoever plays it.
    bool loopable = false;

    /// Seconds of sound at normal pitch.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

/// A clip built from a recipe, or the reason the recipe was refused (empty when it was not).
struct ClipResult {
    AudioClip clip;
    std::string error;
    bool ok() const { return error.empty(); }
};

}  // namespace engine
