#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/ClipLevel.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/PeakLimiter.h"

using engine::ClipLevel;
using engine::Loudness;
using engine::PeakLimiter;

namespace {

// A sine `seconds` long at `dbfs` peak, appended to `out`.
void AddSine(std::vector<float>& out, int rate, float hz, float dbfs, float seconds, float phase = 0.0f) {
    const float amplitude = Loudness::FromDecibels(dbfs);
    const auto n = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    const std::size_t from = out.size();
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(amplitude * static_cast<float>(std::sin(
                                      2.0 * std::numbers::pi * hz * static_cast<double>(from + i) / rate + phase)));
}

std::vector<float> Sine(int rate, float hz, float dbfs, float seconds, float phase = 0.0f) {
    std::vector<float> out;
    AddSine(out, rate, hz, dbfs, seconds, phase);
    return out;
}

float SamplePeak(const std::vector<float>& v) {
    float peak = 0;
    for (float s : v) peak = std::max(peak, std::fabs(s));
    return Loudness::ToDecibels(peak);
}

}  // namespace

// The reference readings for a mono channel: a 1 kHz sine reads its RMS level (peak - 3.01 dB)
// less 0.691, plus the K-weighting's 0.691 dB at 1 kHz, at whatever rate it is sampled.
struct SineCase {
    const char* name;
    int rate;
    float dbfs;
    float lufs;
};
class LoudnessOfASine : public ::testing::TestWithParam<SineCase> {};

TEST_P(LoudnessOfASine, ReadsTheReferenceLevel) {
    const SineCase& c = GetParam();
    EXPECT_NEAR(Loudness::Integrated(Sine(c.rate, 1000.0f, c.dbfs, 5.0f), c.rate), c.lufs, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Loudness, LoudnessOfASine,
                         ::testing::Values(SineCase{"FullScaleAt48k", 48000, 0.0f, -3.01f},
                                           SineCase{"FullScaleAt44k", 44100, 0.0f, -3.01f},
                                           SineCase{"Minus20At44k", 44100, -20.0f, -23.01f},
                                           SineCase{"Minus23LufsAt48k", 48000, -19.99f, -23.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Loudness, KWeightingLiftsTheHighsAndCutsTheLows) {
    const int rate = 48000;
    const float at1k = Loudness::Integrated(Sine(rate, 1000.0f, -20.0f, 3.0f), rate);
    // The head's shelf adds about 4 dB high up; the high pass leaves little of 20 Hz.
    EXPECT_NEAR(Loudness::Integrated(Sine(rate, 10000.0f, -20.0f, 3.0f), rate) - at1k, 3.7f, 0.5f);
    EXPECT_LT(Loudness::Integrated(Sine(rate, 20.0f, -20.0f, 3.0f), rate) - at1k, -10.0f);
}

TEST(Loudness, RelativeGateLeavesOutTheQuietParts) {
    // Quiet (-36 LUFS) around loud (-23 LUFS): the quiet blocks fall more than 10 LU below the
    // ungated level and do not count, so the whole reads as the loud part alone.
    const int rate = 48000;
    std::vector<float> v;
    AddSine(v, rate, 1000.0f, -32.99f, 3.0f);
    AddSine(v, rate, 1000.0f, -19.99f, 12.0f);
    AddSine(v, rate, 1000.0f, -32.99f, 3.0f);
    EXPECT_NEAR(Loudness::Integrated(v, rate), -23.0f, 0.1f);
}

TEST(Loudness, AbsoluteGateIgnoresSilenceAndSilenceReadsAtTheGate) {
    const int rate = 48000;
    std::vector<float> v(static_cast<std::size_t>(rate) * 4, 0.0f);
    AddSine(v, rate, 1000.0f, -19.99f, 20.0f);
    v.resize(v.size() + static_cast<std::size_t>(rate) * 4, 0.0f);
    // Only the few blocks that straddle an edge, partly tone and partly silence, count below -23.
    EXPECT_NEAR(Loudness::Integrated(v, rate), -23.0f, 0.1f);
    EXPECT_EQ(Loudness::Integrated(std::vector<float>(static_cast<std::size_t>(rate), 0.0f), rate),
              Loudness::absoluteGate);
}

TEST(Loudness, TruePeakFindsThePeakBetweenSamples) {
    // A quarter-rate sine sampled 45 degrees off its crests: every sample sits 3 dB under the peak.
    const int rate = 44100;
    const std::vector<float> v = Sine(rate, rate / 4.0f, -6.0f, 0.5f, std::numbers::pi_v<float> / 4.0f);
    EXPECT_NEAR(SamplePeak(v), -9.01f, 0.05f);
    EXPECT_NEAR(Loudness::TruePeak(v, rate), -6.0f, 0.15f);
    // A slow sine's true peak is its sample peak.
    EXPECT_NEAR(Loudness::TruePeak(Sine(rate, 100.0f, -1.0f, 0.5f), rate), -1.0f, 0.05f);
}

TEST(Loudness, AShortOneShotIsOneBlockAsLongAsItself) {
    const int rate = 44100;
    const engine::LoudnessReading r = Loudness::Measure(Sine(rate, 1000.0f, 0.0f, 0.1f), rate, false);
    EXPECT_NEAR(r.integrated, -3.01f, 0.3f) << "the filter's first milliseconds are part of so short a block";
    EXPECT_EQ(Loudness::Integrated(Sine(rate, 1000.0f, 0.0f, 0.1f), rate), Loudness::absoluteGate)
        << "the standard alone has no whole block to measure";
}

TEST(Loudness, ALoopIsMeasuredGoingRound) {
    // 100 ms of a sine with whole cycles: going round it is a steady tone, however short.
    const int rate = 44100;
    const engine::LoudnessReading r = Loudness::Measure(Sine(rate, 1000.0f, -10.0f, 0.1f), rate, true);
    EXPECT_NEAR(r.integrated, -13.01f, 0.05f);
    EXPECT_NEAR(r.truePeak, -10.0f, 0.05f);
}

TEST(PeakLimiter, HoldsThePeakUnderTheCeilingAndLeavesTheRestAlone) {
    const int rate = 44100;
    std::vector<float> v = Sine(rate, 220.0f, -12.0f, 1.0f);
    // A sharp crack half way through, 12 dB over the rest.
    for (std::size_t i = 22050; i < 22050 + 200; ++i) v[i] = (i % 2 ? 1.0f : -1.0f) * 0.99f;
    const std::vector<float> before = v;
    PeakLimiter::Apply(v, rate, Loudness::FromDecibels(-6.0f), false);
    EXPECT_LE(Loudness::TruePeak(v, rate), -6.0f + 0.01f);
    for (std::size_t i : {1000u, 10000u, 40000u}) EXPECT_FLOAT_EQ(v[i], before[i]) << "far from the crack, at " << i;
    // The gain moves smoothly: no sample of the tone jumps by more than the tone itself moves.
    float largest = 0;
    for (std::size_t i = 20000; i < 22000; ++i) largest = std::max(largest, std::fabs(v[i] - v[i - 1]));
    EXPECT_LT(largest, 0.02f);
}

struct LevelCase {
    const char* name;
    float dbfs;   // the tone's level before
    float crack;  // 0 or the level of a short crack on top
    bool loop;
    float target;
};
class ClipLevelCase : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ClipLevelCase, ReachesTheTargetUnderTheCeiling) {
    const LevelCase& c = GetParam();
    const int rate = 44100;
    std::vector<float> v = Sine(rate, 441.0f, c.dbfs, c.loop ? 0.5f : 0.6f);
    if (c.crack != 0.0f)
        for (std::size_t i = 4000; i < 4100; ++i) v[i] += (i % 2 ? 1.0f : -1.0f) * Loudness::FromDecibels(c.crack);
    const engine::LoudnessReading r = ClipLevel::Normalize(v, rate, c.loop, c.target, -1.0f);
    const engine::LoudnessReading again = Loudness::Measure(v, rate, c.loop);
    EXPECT_NEAR(again.integrated, c.target, 2 * ClipLevel::tolerance);
    EXPECT_LE(again.truePeak, -1.0f);
    EXPECT_FLOAT_EQ(r.integrated, again.integrated);
}

INSTANTIATE_TEST_SUITE_P(ClipLevel, ClipLevelCase,
                         ::testing::Values(LevelCase{"QuietToneUp", -30.0f, 0.0f, false, -20.0f},
                                           LevelCase{"LoudToneDown", -2.0f, 0.0f, false, -24.0f},
                                           LevelCase{"CrackNeedsTheLimiter", -30.0f, -3.0f, false, -16.0f},
                                           LevelCase{"LoopAcrossItsSeam", -20.0f, -6.0f, true, -14.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ClipLevel, SilenceStaysSilent) {
    std::vector<float> v(4410, 0.0f);
    ClipLevel::Normalize(v, 44100, false, -14.0f, -1.0f);
    EXPECT_EQ(v, std::vector<float>(4410, 0.0f));
}
