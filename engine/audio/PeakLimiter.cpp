#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/audio/Loudness.h"

namespace engine {
namespace {

// Passes of the limiter at most; each lowers its threshold by what the meter still found over.
constexpr int kRounds = 6;
// Each lowered threshold sits this much further under (0.02 dB), so the passes do not creep.
constexpr float kUnder = 0.9977f;

// Smallest value within `radius` of each index (circular when `wrap`), in one pass with a deque.
std::vector<float> MovingMinimum(const std::vector<float>& v, std::size_t radius, bool wrap) {
    const std::size_t n = v.size();
    const auto at = [&](std::ptrdiff_t i) {
        if (wrap)
            return v[static_cast<std::size_t>(((i % static_cast<std::ptrdiff_t>(n)) + static_cast<std::ptrdiff_t>(n)) %
                                              static_cast<std::ptrdiff_t>(n))];
        return i < 0 || i >= static_cast<std::ptrdiff_t>(n) ? 1.0f : v[static_cast<std::size_t>(i)];
    };
    std::vector<float> out(n, 1.0f);
    std::deque<std::pair<std::ptrdiff_t, float>> window;
    const auto r = static_cast<std::ptrdiff_t>(radius);
    for (std::ptrdiff_t i = -r; i < static_cast<std::ptrdiff_t>(n) + r; ++i) {
        const float x = at(i);
        while (!window.empty() && window.back().second >= x) window.pop_back();
        window.emplace_back(i, x);
        const std::ptrdiff_t centre = i - r;
        while (window.front().first < centre - r) window.pop_front();
        if (centre >= 0) out[static_cast<std::size_t>(centre)] = window.front().second;
    }
    return out;
}

// Mean within `radius` of each index; a mean of values that are each no larger than the gain
// a sample needs is itself no larger, so smoothing never lets a peak through.
std::vector<float> MovingMean(const std::vector<float>& v, std::size_t radius, bool wrap) {
    const std::size_t n = v.size();
    std::vector<double> sums(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) sums[i + 1] = sums[i] + v[i];
    const auto sumTo = [&](std::ptrdiff_t i) -> double {  // sum of v over [0, i), extended
        const auto N = static_cast<std::ptrdiff_t>(n);
        // A one-shot's gain carries on as its first and last value past either end.
        if (!wrap) {
            if (i <= 0) return static_cast<double>(i) * v.front();
            if (i >= N) return sums[n] + static_cast<double>(i - N) * v.back();
            return sums[static_cast<std::size_t>(i)];
        }
        const std::ptrdiff_t rounds = i >= 0 ? i / N : -((-i + N - 1) / N);
        return static_cast<double>(rounds) * sums[n] + sums[static_cast<std::size_t>(i - rounds * N)];
    };
    std::vector<float> out(n);
    const auto r = static_cast<std::ptrdiff_t>(radius);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<std::ptrdiff_t>(i);
        out[i] = static_cast<float>((sumTo(c + r + 1) - sumTo(c - r)) / static_cast<double>(2 * r + 1));
    }
    return out;
}

// One pass of the limiter with its own detector: the oversampled envelope held under `ceiling`.
void LimitOnce(std::vector<float>& samples, int sampleRate, float ceiling, bool loop) {
    std::vector<float> need(samples.size());
    Loudness::TruePeakEnvelope(samples, need);
    bool any = false;
    for (float& g : need) {
        g = g > ceiling ? ceiling / g : 1.0f;
        any = any || g < 1.0f;
    }
    if (!any) return;
    const auto radius = std::max<std::size_t>(
        1, static_cast<std::size_t>(PeakLimiter::lookAheadSeconds * static_cast<float>(sampleRate)));
    // Each sample's gain is the least any sample in the look-ahead window needs ...
    std::vector<float> gain = MovingMinimum(need, 2 * radius, loop);
    // ... and recovers no faster than the release allows; a loop runs round twice to settle.
    const float recover =
        Loudness::FromDecibels(PeakLimiter::releaseDecibelsPerSecond / static_cast<float>(sampleRate));
    float held = 1.0f;
    for (int round = 0; round < (loop ? 2 : 1); ++round)
        for (float& g : gain) {
            held = std::min({g, held * recover, 1.0f});
            g = held;
        }
    gain = MovingMean(gain, radius, loop);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= gain[i];
}

}  // namespace

void PeakLimiter::Apply(std::vector<float>& samples, int sampleRate, float ceiling, bool loop) {
    if (samples.empty() || sampleRate <= 0 || ceiling <= 0.0f) return;
    // The limiter's quick detector reads peaks between samples a little lower than the meter
    // does; what the meter still finds over the ceiling lowers the detector's threshold by as
    // much, until the meter agrees.
    float threshold = ceiling;
    for (int round = 0; round < kRounds; ++round) {
        LimitOnce(samples, sampleRate, threshold, loop);
        const float peak = Loudness::FromDecibels(Loudness::HeardTruePeak(samples, sampleRate, loop));
        if (peak <= ceiling) return;
        threshold *= ceiling / peak * kUnder;
    }
}

}  // namespace engine
