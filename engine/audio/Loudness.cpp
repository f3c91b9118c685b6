#include "engine/audio/Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr double kBlockSeconds = 0.4;
constexpr double kStepSeconds = 0.1;
constexpr double kRelativeGate = -10.0;
constexpr double kLoopMeasureSeconds = 3.0;

// Four-times oversampling: a windowed-sinc interpolator of 16 taps per phase.
constexpr int kPhases = 4;
constexpr int kTapsPerPhase = 16;
constexpr int kTaps = kPhases * kTapsPerPhase;
// Input samples between a sample and the interpolated points that sit around it.
constexpr int kFilterDelay = kTapsPerPhase / 2;

class Biquad final {
public:
    Biquad(double b0, double b1, double b2, double a1, double a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    double Step(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_, b1_, b2_, a1_, a2_, z1_ = 0, z2_ = 0;
};

// The two stages of the K-weighting: a high shelf of about +4 dB above 1.5 kHz (the head) and a
// high pass near 38 Hz. The analogue prototypes are mapped to `rate` by the bilinear transform,
// which gives the standard's published coefficients at 48 kHz.
std::array<Biquad, 2> KWeighting(int rate) {
    const double fs = static_cast<double>(rate);
    double K = std::tan(std::numbers::pi * 1681.974450955533 / fs);
    const double Q1 = 0.7071752369554196;
    const double Vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double Vb = std::pow(Vh, 0.4996667741545416);
    double a0 = 1.0 + K / Q1 + K * K;
    Biquad shelf((Vh + Vb * K / Q1 + K * K) / a0, 2.0 * (K * K - Vh) / a0, (Vh - Vb * K / Q1 + K * K) / a0,
                 2.0 * (K * K - 1.0) / a0, (1.0 - K / Q1 + K * K) / a0);
    K = std::tan(std::numbers::pi * 38.13547087602444 / fs);
    const double Q2 = 0.5003270373238773;
    a0 = 1.0 + K / Q2 + K * K;
    Biquad highpass(1.0, -2.0, 1.0, 2.0 * (K * K - 1.0) / a0, (1.0 - K / Q2 + K * K) / a0);
    return {shelf, highpass};
}

// Running sums of the K-weighted power, so any stretch's mean square is one subtraction.
std::vector<double> PowerSums(std::span<const float> samples, int rate) {
    auto k = KWeighting(rate);
    std::vector<double> sums(samples.size() + 1, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double z = k[1].Step(k[0].Step(samples[i]));
        sums[i + 1] = sums[i] + z * z;
    }
    return sums;
}

double LoudnessOf(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
}

double GatedMean(const std::vector<double>& blocks, double gate) {
    double sum = 0.0;
    int count = 0;
    for (double power : blocks)
        if (LoudnessOf(power) > gate) {
            sum += power;
            ++count;
        }
    return count > 0 ? sum / count : 0.0;
}

float Clamped(double lufs) { return static_cast<float>(std::max(lufs, static_cast<double>(Loudness::absoluteGate))); }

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
                const double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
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
    const auto step = static_cast<std::size_t>(std::lround(kStepSeconds * sampleRate));
    if (sampleRate <= 0 || samples.size() < block) return absoluteGate;
    const std::vector<double> sums = PowerSums(samples, sampleRate);
    std::vector<double> blocks;
    for (std::size_t at = 0; at + block <= samples.size(); at += step)
        blocks.push_back((sums[at + block] - sums[at]) / static_cast<double>(block));
    const double ungated = GatedMean(blocks, absoluteGate);
    if (ungated <= 0.0) return absoluteGate;
    return Clamped(LoudnessOf(GatedMean(blocks, std::max<double>(absoluteGate, LoudnessOf(ungated) + kRelativeGate))));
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

float Loudness::TruePeak(std::span<const float> samples, int /*sampleRate*/) {
    std::vector<float> envelope(samples.size());
    TruePeakEnvelope(samples, envelope);
    float peak = 0.0f;
    for (float v : envelope) peak = std::max(peak, v);
    return ToDecibels(peak);
}

LoudnessReading Loudness::Measure(std::span<const float> samples, int sampleRate, bool loop) {
    LoudnessReading r;
    if (samples.empty() || sampleRate <= 0) return r;
    const auto block = static_cast<std::size_t>(std::lround(kBlockSeconds * sampleRate));
    if (loop) {
        // Round and round until the measurement has seen enough; a long loop needs only one round
        // and a block's worth past its seam, so every block and every peak across the join counts once.
        const std::size_t wanted = std::max(block, static_cast<std::size_t>(kLoopMeasureSeconds * sampleRate));
        std::vector<float> heard;
        heard.reserve(std::max(wanted, samples.size()) + block);
        while (heard.size() < wanted) heard.insert(heard.end(), samples.begin(), samples.end());
        for (std::size_t i = 0; i < block; ++i) heard.push_back(samples[i % samples.size()]);
        r.integrated = Integrated(heard, sampleRate);
        r.truePeak = TruePeak(heard, sampleRate);
        return r;
    }
    r.truePeak = TruePeak(samples, sampleRate);
    if (samples.size() >= block) {
        r.integrated = Integrated(samples, sampleRate);
    } else {
        const std::vector<double> sums = PowerSums(samples, sampleRate);
        r.integrated = Clamped(LoudnessOf(sums.back() / static_cast<double>(samples.size())));
    }
    return r;
}

}  // namespace engine
