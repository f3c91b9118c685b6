/*
 * Finds the gain that keeps the sum of all sounding clips under the ceiling, by stepping through
 * their stored peaks from where each one is now. Admit can only lower the gain and Release lets it
 * climb again; both are bound by Allowed, which scales the ceiling against WorstSum.
 */
#include "engine/audio/EffectsLimiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Look ahead this finely; the peaks are kept per 10 ms and each lookup takes the larger of the two
// steps it falls between, so nothing between the points is missed.
constexpr double kLookStep = 0.005;
// Loops are looked at for one round, but no sound for longer than this.
constexpr double kLongestLook = 4.0;

// Needs peaks that are there and not empty; WorstSum checks that before it calls.
float PeakAt(const EffectsLimiter::Sound& s, double position) {
    const std::vector<float>& p = *s.peaks;
    const double length = static_cast<double>(p.size()) * s.step;
    if (s.loop) position = std::fmod(position, length);
    if (position < 0.0 || position >= length) return 0.0f;
    const auto i = static_cast<std::size_t>(position / s.step);
    // At 0.013 s with 0.01 s steps this takes the larger of p[1] and p[2]. After the last step a
    // loop looks at p[0], while a one-shot stays on its last value.
    return std::max(p[i], s.loop ? p[(i + 1) % p.size()] : p[std::min(i + 1, p.size() - 1)]);
}

double Remaining(const EffectsLimiter::Sound& s) {
    const double length = static_cast<double>(s.peaks->size()) * s.step;
    // The floor keeps the division finite at a rate of zero; WorstSum moves positions with the
    // same floor, so the two agree.
    const double rate = std::max(0.05, static_cast<double>(s.rate));
    return std::min(kLongestLook, (s.loop ? length : std::max(0.0, length - s.position)) / rate);
}

}  // namespace

void EffectsLimiter::Configure(float ceiling, float releaseDecibelsPerSecond) {
    ceiling_ = std::max(0.01f, ceiling);
    release_ = std::max(0.1f, releaseDecibelsPerSecond);
}

float EffectsLimiter::WorstSum(std::span<const Sound> sounds) {
    double horizon = 0.0;
    for (const Sound& s : sounds)
        if (s.peaks && !s.peaks->empty()) horizon = std::max(horizon, Remaining(s));
    float worst = 0.0f;
    // The small allowance keeps the last step from being lost to rounding in the repeated
    // additions.
    for (double t = 0.0; t <= horizon + 1e-9; t += kLookStep) {
        float sum = 0.0f;
        for (const Sound& s : sounds)
            if (s.peaks && !s.peaks->empty())
                sum += s.level * PeakAt(s, s.position + t * std::max(0.05, static_cast<double>(s.rate)));
        worst = std::max(worst, sum);
    }
    return worst;
}

float EffectsLimiter::Allowed(std::span<const Sound> sounds) const {
    const float worst = WorstSum(sounds);
    // With a ceiling of 0.891 and a worst sum of 1.782 the gain is 0.5.
    return worst > ceiling_ ? ceiling_ / worst : 1.0f;
}

float EffectsLimiter::Admit(std::span<const Sound> sounds) {
    gain_ = std::min(gain_, Allowed(sounds));
    return gain_;
}

float EffectsLimiter::Release(double seconds, std::span<const Sound> sounds) {
    // Decibels to a factor: 20 dB per second over 0.05 s is 1 dB, about 1.122.
    const float rise = std::pow(10.0f, release_ * static_cast<float>(seconds) / 20.0f);
    gain_ = std::min({1.0f, gain_ * rise, Allowed(sounds)});
    return gain_;
}

std::vector<float> EffectsLimiter::PeaksOf(const AudioClip& clip) {
    if (!clip.peaks.empty()) return clip.peaks;
    float peak = 0.0f;
    for (float x : clip.samples) peak = std::max(peak, std::fabs(x));
    // At least one value, even for an empty clip, as PeakAt divides by the length of the list.
    return std::vector<float>(
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(clip.length() / AudioClip::peakStep))), peak);
}

}  // namespace engine
