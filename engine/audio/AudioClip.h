#pragma once
// A sound held in memory: mono samples in -1..1, synthesised at start-up.
#include <string>
#include <vector>

#include "engine/audio/SoundClass.h"

namespace engine {

struct AudioClip {
    /// Seconds each value of `peaks` covers.
    static constexpr float peakStep = 0.01f;

    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    /// Built to repeat without a seam (automatic fire, music); a hint for whoever plays it.
    bool loopable = false;
    /// What the clip is for: its loudness and its place in the mix.
    SoundClass soundClass = SoundClass::Interface;
    /// The loudest sample in each `peakStep` of the clip, for the mix's look-ahead limiter; empty
    /// for a clip made by hand, whose loudest sample then stands for all of it.
    std::vector<float> peaks;

    /// Seconds of sound at normal pitch.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
    /// Fills `peaks` from the samples.
    void MeasurePeaks();
};

/// A clip built from a recipe, or the reason the recipe was refused (empty when it was not).
struct ClipResult {
    AudioClip clip;
    std::string error;
    bool ok() const { return error.empty(); }
};

}  // namespace engine
