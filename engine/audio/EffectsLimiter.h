#pragma once
// Keeps the effects bus (weapons and chickens) under its ceiling however many sounds overlap.
// Each clip carries the loudest sample of every 10 ms of itself, so from where each sounding
// clip is, the limiter knows the most the bus can add up to from now on: if that passes the
// ceiling, the bus gain drops before the new sound is heard, and it comes back at the release
// rate as the sounds die away. A sum of peaks is never less than the peak of the sum, so the bus
// cannot clip; sounds that do not coincide cost a little level, never a click.
#include <span>
#include <vector>

namespace engine {

struct AudioClip;

class EffectsLimiter final {
public:
    struct Sound {
        const std::vector<float>* peaks = nullptr;  // loudest sample per step; never empty
        float step = 0.01f;                         // seconds of clip per value of `peaks`
        double position = 0.0;                      // seconds into the clip
        float rate = 1.0f;                          // playback rate (pitch)
        float level = 1.0f;                         // the gain the sound plays at before the bus
        bool loop = false;
    };

    void Configure(float ceiling, float releaseDecibelsPerSecond);
    /// A sound has started or got louder: the bus gain drops at once if `sounds` would pass the ceiling.
    float Admit(std::span<const Sound> sounds);
    /// `seconds` have passed: the gain comes back, no faster than the release rate and never
    /// further than `sounds` allow.
    float Release(double seconds, std::span<const Sound> sounds);
    float gain() const { return gain_; }
    float ceiling() const { return ceiling_; }

    /// The most `sounds` can add up to from their positions on.
    static float WorstSum(std::span<const Sound> sounds);
    /// The clip's peaks as a Sound holds them: its measured ones, or for a clip made by hand
    /// its loudest sample standing for all of it.
    static std::vector<float> PeaksOf(const AudioClip& clip);

private:
    float Allowed(std::span<const Sound> sounds) const;

    float ceiling_ = 0.891f;
    float release_ = 20.0f;
    float gain_ = 1.0f;
};

}  // namespace engine
