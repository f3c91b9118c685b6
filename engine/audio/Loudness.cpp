#include "engine/audio/Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <ebur128.h>

namespace engine {
namespace {

constexpr double kBlockSeconds = 0.4;
constexpr double kLoopMeasureSeconds = 3.0;
// A one-shot is heard followed by silence: the true-peak filter runs on into it.
constexpr double kTailSeconds = 0.005;

// Four-times oversampling: a windowed-sinc interpolator of 16 taps per phase.
constexpr int kPhases = 4;
constexpr int kTapsPerPhase = 16;
constexpr int kTaps = kPhases * kTapsPerPhase;
// Input samples between a sample and the interpolated points that sit around it.
constexpr int kFilterDelay = kTapsPerPhase / 2;

// One meter per reading, on one channel.
class Meter final {
public:
    Meter(int rate, int mode) : state_(ebur128_init(1, static_cast<unsigned long>(rate), mode)) {}
    ~Meter() {
        if (state_) ebur128_destroy(&state_);
    }
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

    bool Add(std::span<const float> samples) {
        return state_ && ebur128_add_frames_float(state_, samples.data(), samples.size()) == EBUR128_SUCCESS;
    }
    ebur128_state* get() { return state_; }

private:
    ebur128_state* state_;
};

float Clamped(double lufs) {
    return std::isfinite(lufs) ? static_cast<float>(std::max(lufs, static_cast<double>(Loudness::absoluteGate)))
                               : Loudness::absoluteGate;
}

const std::array<std::array<float, kTapsPerPhase>, kPhases>& Interpolator() {
    static const auto table = [] {
        std::array<std::array<float, kTapsPerPhase>, kPhases> t{};
        const double centre = (kTaps - 1) / 2.0;
        const double beta = 7.0;
        auto bessel0 = [](double x) {
            double sum = 1.0, term = 1.0;
            for (int k = 1; k < 30; ++k) {
                term *= (x / (2.0 * k)) * (x / (2.0 * k));
                sum += term;
            }
            return sum;
        };
        for (int p = 0; p < kPhases; ++p) {
            double dc = 0.0;
            for (int j = 0; j < kTapsPerPhase; ++j) {
                const int k = p + kPhases * j;
                const double x = (k - centre) / kPhases;
                const double sinc =
                    std::fabs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                const double r = (k - centre) / centre;
                const double window = bessel0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / bessel0(beta);
                t[p][j] = static_cast<float>(sinc * window);
                dc += sinc * window;
            }
            // Each phase passes a constant unchanged, so a steady level reads as itself.
            for (float& c : t[p]) c = static_cast<float>(c / dc);
        }
        return t;
    }();
    return table;
}

}  // namespace

float Loudness::ToDecibels(float linear) { return linear > 1e-6f ? 20.0f * std::log10(linear) : -120.0f; }

float Loudness::FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

float Loudness::Integrated(std::span<const float> samples, int sampleRate) {
    const auto block = static_cast<std::size_t>(std::lround(kBlockSeconds * sampleRate));
    if (sampleRate <= 0 || samples.size() < block) return absoluteGate;
    Meter meter(sampleRate, EBUR128_MODE_I);
    double lufs = -HUGE_VAL;
    if (!meter.Add(samples) || ebur128_loudness_global(meter.get(), &lufs) != EBUR128_SUCCESS) return absoluteGate;
    return Clamped(lufs);
}

void Loudness::TruePeakEnvelope(std::span<const float> samples, std::span<float> out) {
    const auto& table = Interpolator();
    const std::size_t n = std::min(samples.size(), out.size());
    // Silence on both sides, so every output point sees a full filter.
    std::vector<float> padded(n + 2 * kTapsPerPhase, 0.0f);
    for (std::size_t i = 0; i < n; ++i) padded[i + kTapsPerPhase] = samples[i];
    for (std::size_t i = 0; i < n; ++i) {
        // The points interpolated from the taps ending at padded[i + kTapsPerPhase + kFilterDelay]
        // lie around sample i.
        const float* last = padded.data() + i + kTapsPerPhase + kFilterDelay;
        float peak = std::fabs(samples[i]);
        for (int p = 0; p < kPhases; ++p) {
            float y = 0.0f;
            for (int j = 0; j < kTapsPerPhase; ++j) y += table[p][j] * last[-j];
            peak = std::max(peak, std::fabs(y));
        }
        out[i] = peak;
    }
}

float Loudness::TruePeak(std::span<const float> samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return ToDecibels(0.0f);
    Meter meter(sampleRate, EBUR128_MODE_TRUE_PEAK);
    double peak = 0.0;
    if (!meter.Add(samples) || ebur128_true_peak(meter.get(), 0, &peak) != EBUR128_SUCCESS) return ToDecibels(0.0f);
    return ToDecibels(static_cast<float>(peak));
}

std::vector<float> Loudness::AsHeard(std::span<const float> samples, int sampleRate, bool loop) {
    if (samples.empty() || sampleRate <= 0) return {};
    if (!loop) {
        std::vector<float> heard(samples.begin(), samples.end());
        heard.resize(samples.size() + static_cast<std::size_t>(std::lround(kTailSeconds * sampleRate)), 0.0f);
        return heard;
    }
    // Round and round until the measurement has seen enough; a long loop needs only one round
    // and a block's worth past its seam, so every block and every peak across the join counts once.
    const auto block = static_cast<std::size_t>(std::lround(kBlockSeconds * sampleRate));
    const std::size_t wanted = std::max(block, static_cast<std::size_t>(kLoopMeasureSeconds * sampleRate));
    std::vector<float> heard;
    heard.reserve(std::max(wanted, samples.size()) + block);
    while (heard.size() < wanted) heard.insert(heard.end(), samples.begin(), samples.end());
    for (std::size_t i = 0; i < block; ++i) heard.push_back(samples[i % samples.size()]);
    return heard;
}

float Loudness::HeardTruePeak(std::span<const float> samples, int sampleRate, bool loop) {
    return TruePeak(AsHeard(samples, sampleRate, loop), sampleRate);
}

LoudnessReading Loudness::Measure(std::span<const float> samples, int sampleRate, bool loop) {
    LoudnessReading r;
    if (samples.empty() || sampleRate <= 0) return r;
    const std::vector<float> heard = AsHeard(samples, sampleRate, loop);
    if (loop) {
        // Both readings from one pass over the loop going round.
        Meter meter(sampleRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
        double lufs = -HUGE_VAL, peak = 0.0;
        if (meter.Add(heard) && ebur128_loudness_global(meter.get(), &lufs) == EBUR128_SUCCESS &&
            ebur128_true_peak(meter.get(), 0, &peak) == EBUR128_SUCCESS) {
            r.integrated = Clamped(lufs);
            r.truePeak = ToDecibels(static_cast<float>(peak));
        }
        return r;
    }
    r.truePeak = TruePeak(heard, sampleRate);
    const auto block = static_cast<std::size_t>(std::lround(kBlockSeconds * sampleRate));
    if (samples.size() >= block) {
        r.integrated = Integrated(samples, sampleRate);
    } else {
        // One window as long as the clip, from its first sample to its last.
        Meter meter(sampleRate, EBUR128_MODE_M);
        const auto ms = static_cast<unsigned long>(samples.size() * 1000 / static_cast<std::size_t>(sampleRate));
        double lufs = -HUGE_VAL;
        if (ms > 0 && meter.Add(samples) && ebur128_loudness_window(meter.get(), ms, &lufs) == EBUR128_SUCCESS)
            r.integrated = Clamped(lufs);
    }
    return r;
}

}  // namespace engine
