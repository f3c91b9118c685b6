/*
 * Renders small JSON recipes and judges the result by its samples, length, pitch, band levels or
 * error text. Render sends a recipe to the music generator or the synth, and helpers such as
 * CountBursts, PitchOf and BandLevel turn the samples into numbers that can be compared. Two
 * parameterised suites cover clip lengths and rejected recipes, sharing the tone and melody
 * fragments. Expected values are worked out from the recipe's own numbers, so changing a recipe
 * means working them out again.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/MusicGenerator.h"
#include "engine/audio/Spectrogram.h"
#include "engine/audio/Synth.h"
#include "tests/support/ParamName.h"

using engine::ClipResult;
using nlohmann::json;

namespace {

// The "tracks" key alone decides: with it the recipe is a tune, without it a layered sound. A
// recipe that has neither "tracks" nor "layers" therefore goes to the synth.
ClipResult Render(const json& recipe) {
    return recipe.contains("tracks") ? engine::MusicGenerator::Render("test", recipe)
                                     : engine::Synth::Render("test", recipe);
}

// A noise layer over a square wave, with the seed as the one thing that varies, so two renders can
// be compared for repeatability.
json NoisyShot(int seed) {
    return {{"duration", 0.2},
            {"seed", seed},
            {"layers",
             {{{"wave", "noise"}, {"lowpass", {6000, 800}}, {"envelope", {{"decay", 0.1}, {"sustain", 0}}}},
              {{"wave", "square"}, {"freq", {300, 80}}, {"vibrato", {{"rate", 8}, {"depth", 1}}}}}}};
}

// Count separate sounding stretches by the level of 5 ms windows.
int CountBursts(const std::vector<float>& samples, int rate) {
    // Integer division: 44100 / 200 gives 220 samples. The rate must be at least 200, or the
    // window would be empty and the loop would not advance. A last partial window is not looked
    // at.
    const std::size_t window = static_cast<std::size_t>(rate) / 200;
    int bursts = 0;
    bool sounding = false;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        float peak = 0;
        for (std::size_t i = at; i < at + window; ++i) peak = std::max(peak, std::fabs(samples[i]));
        // Counts only the step from quiet to sounding, so a burst spanning many windows counts
        // once. Two bursts are told apart only if a whole window between them stays at or below
        // 0.05.
        if (peak > 0.05f && !sounding) ++bursts;
        sounding = peak > 0.05f;
    }
    return bursts;
}

}  // namespace

TEST(Synth, SameRecipeAndSeedGiveTheSameSamplesAndAnotherSeedDoesNot) {
    const ClipResult a = Render(NoisyShot(7));
    const ClipResult b = Render(NoisyShot(7));
    const ClipResult c = Render(NoisyShot(8));
    ASSERT_TRUE(a.ok()) << a.error;
    // Compared sample for sample with no tolerance: a seeded render has to be exactly repeatable.
    EXPECT_EQ(a.clip.samples, b.clip.samples);
    EXPECT_NE(a.clip.samples, c.clip.samples);
}

TEST(Synth, PeakIsTheRecipeVolumeSoNothingClips) {
    // The layer's volume of 4 and drive of 20 would go far over full scale if they reached the
    // output, yet the peak must equal the recipe's top-level volume. That volume sets the final
    // peak, whatever the layers do.
    json loud = NoisyShot(1);
    loud["volume"] = 0.9;
    loud["layers"][0]["volume"] = 4;
    loud["layers"][0]["drive"] = 20;
    const ClipResult r = Render(loud);
    ASSERT_TRUE(r.ok()) << r.error;
    float peak = 0;
    for (float s : r.clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.9f, 1e-4f);
}

TEST(Synth, RepeatPlaysTheBurstCountTimesWithSilentGaps) {
    // Each 50 ms gap spans about ten counting windows, and the 600 Hz tone has three cycles in a
    // window, so its zero crossings are not taken for silence.
    const json recipe = {{"duration", 0.08},
                         {"repeat", {{"count", 5}, {"gap", 0.05}}},
                         {"layers", {{{"wave", "sine"}, {"freq", 600}, {"envelope", {{"release", 0.01}}}}}}};
    const ClipResult r = Render(recipe);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(CountBursts(r.clip.samples, r.clip.sampleRate), 5);
}

// One recipe with the length it should render to; the description also becomes the test's name.
struct LengthCase {
    const char* what;
    json recipe;
    float seconds;
};

class ClipLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipLength, IsWhatTheRecipeSays) {
    const ClipResult r = Render(GetParam().recipe);
    ASSERT_TRUE(r.ok()) << r.error;
    // Two samples of slack, for rounding times to whole samples.
    EXPECT_NEAR(r.clip.length(), GetParam().seconds, 2.0f / 44100.0f) << GetParam().what;
    // With no "loop" key, a tune with tracks loops and a layered sound does not; an explicit
    // "loop" overrides either default.
    EXPECT_EQ(r.clip.loopable, GetParam().recipe.value("loop", GetParam().recipe.contains("tracks")));
}

// An array holding one layer, ready to be used as "layers"; tone[0] is the layer itself. The
// melody below is an array of one track in the same way.
const json tone = {{{"wave", "triangle"}, {"freq", 220}}};
const json melody = {{{"instrument", "square"}, {"notes", "C4 E4 G4 -"}}};

// Three bursts of 0.1 s have two gaps between them, 0.3 + 0.1 = 0.4 s; a loop also keeps the gap
// before its restart, giving 0.45 s. Two bars of four beats at 120 bpm last 8 * 0.5 = 4 s. In the
// jingle a step is 0.125 s, so the four-step pattern repeats four times in the bar and its last C5
// starts at step index 15, at 1.875 s. It is held for 0.85 of a step, then released for 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Recipes, ClipLength,
    ::testing::Values(
        LengthCase{"one burst", {{"duration", 0.25}, {"layers", tone}}, 0.25f},
        LengthCase{"bursts and the gaps between them",
                   {{"duration", 0.1}, {"repeat", {{"count", 3}, {"gap", 0.05}}}, {"layers", tone}},
                   0.4f},
        LengthCase{"a loop keeps its last gap",
                   {{"duration", 0.1}, {"loop", true}, {"repeat", {{"count", 3}, {"gap", 0.05}}}, {"layers", tone}},
                   0.45f},
        LengthCase{"a looping tune is exactly its bars", {{"tempo", 120}, {"bars", 2}, {"tracks", melody}}, 4.0f},
        LengthCase{"a jingle rings out past its bars",
                   {{"tempo", 120},
                    {"bars", 1},
                    {"loop", false},
                    {"tracks", {{{"instrument", "sine"}, {"notes", ". . . C5"}, {"envelope", {{"release", 0.5}}}}}}},
                   1.875f + 0.125f * 0.85f + 0.5f}),
    [](const auto& test) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // be unique, so descriptions must still differ once their spaces are gone.
        const auto& c = test.param;
        return ::engine::testing::CamelName(c.what);
    });  // last note: start + held + release

// With one step to a beat and 60 beats a minute, each step lasts a second, so pattern positions
// read directly as seconds.
TEST(MusicGenerator, NotesRingWhereThePatternPutsThem) {
    // One note on beat 3 of 4 at 60 bpm: silence before 2 s, sound right after it.
    const json recipe = {
        {"tempo", 60},
        {"bars", 1},
        {"stepsPerBeat", 1},
        {"tracks", {{{"instrument", "sine"}, {"notes", ". . A4 ."}, {"envelope", {{"release", 0.05}}}}}}};
    const ClipResult r = Render(recipe);
    ASSERT_TRUE(r.ok()) << r.error;
    // Takes seconds, end excluded, and assumes 44100 Hz. It does not check the clip's length, so
    // the ranges below stay inside the 4 s bar.
    auto peakBetween = [&](float from, float to) {
        float peak = 0;
        for (auto i = static_cast<std::size_t>(from * 44100); i < static_cast<std::size_t>(to * 44100); ++i)
            peak = std::max(peak, std::fabs(r.clip.samples[i]));
        return peak;
    };
    // Exactly zero, not merely quiet: nothing may be mixed in before the note starts.
    EXPECT_EQ(peakBetween(0.0f, 1.99f), 0.0f);
    EXPECT_GT(peakBetween(2.0f, 2.5f), 0.5f);
    // The note's step ends at 3 s and its release takes 0.05 s, so by 3.1 s it must have died
    // away.
    EXPECT_LT(peakBetween(3.1f, 3.99f), 1e-4f);
}

// A recipe with one mistake, and the path of the field that the error must name.
struct BadRecipe {
    const char* what;
    json recipe;
    const char* field;
};

class RecipeError : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeError, NamesTheField) {
    const ClipResult r = Render(GetParam().recipe);
    ASSERT_FALSE(r.ok()) << GetParam().what;
    // The closing quote is part of the search, so an error naming a longer path, such as a child
    // of the expected field, does not pass.
    EXPECT_NE(r.error.find(std::string("field \"") + GetParam().field + "\""), std::string::npos) << r.error;
    // A failed render must not hand back a partly made clip.
    EXPECT_TRUE(r.clip.samples.empty());
}

// Where a good layer or track stands first, the expected index is 1, which shows that the path
// points at the faulty entry and not just at the first. Limits are checked against the surrounding
// times: a 0.5 s release exceeds its 0.1 s layer, and a start of 0.05 plus a length of 0.1 runs
// past the 0.1 s burst. Three notes do not divide a bar of 16 steps. Misspelt keys are errors too,
// not ignored.
INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipeError,
    ::testing::Values(
        BadRecipe{
            "misspelt wave", {{"duration", 0.1}, {"layers", {{{"wave", "sqare"}, {"freq", 200}}}}}, "layers[0].wave"},
        BadRecipe{"missing duration", {{"layers", tone}}, "duration"},
        BadRecipe{"text for a number",
                  {{"duration", 0.1},
                   {"layers", {tone[0], {{"wave", "sine"}, {"freq", 200}, {"envelope", {{"attack", "fast"}}}}}}},
                  "layers[1].envelope.attack"},
        BadRecipe{"misspelt envelope key",
                  {{"duration", 0.1}, {"layers", {{{"wave", "sine"}, {"freq", 200}, {"envelope", {{"atack", 0.01}}}}}}},
                  "layers[0].envelope.atack"},
        BadRecipe{"tone without a pitch", {{"duration", 0.1}, {"layers", {{{"wave", "saw"}}}}}, "layers[0].freq"},
        BadRecipe{
            "release longer than the layer",
            {{"duration", 0.1}, {"layers", {{{"wave", "sine"}, {"freq", 200}, {"envelope", {{"release", 0.5}}}}}}},
            "layers[0].envelope.release"},
        BadRecipe{
            "layer past the burst",
            {{"duration", 0.1}, {"layers", {{{"wave", "sine"}, {"freq", 200}, {"start", 0.05}, {"length", 0.1}}}}},
            "layers[0].length"},
        BadRecipe{"formant without a centre",
                  {{"duration", 0.1}, {"layers", {{{"wave", "saw"}, {"freq", 200}, {"formants", {{{"width", 100}}}}}}}},
                  "layers[0].formants[0].freq"},
        BadRecipe{"formants not a list",
                  {{"duration", 0.1}, {"layers", {{{"wave", "saw"}, {"freq", 200}, {"formants", 800}}}}},
                  "layers[0].formants"},
        BadRecipe{"bend too far",
                  {{"duration", 0.1}, {"layers", {{{"wave", "saw"}, {"freq", 200}, {"bend", {{"semitones", 40}}}}}}},
                  "layers[0].bend.semitones"},
        BadRecipe{
            "repeat out of range", {{"duration", 0.1}, {"repeat", {{"count", 0}}}, {"layers", tone}}, "repeat.count"},
        BadRecipe{"no layers", {{"duration", 0.1}, {"layers", json::array()}}, "layers"},
        BadRecipe{
            "bad note",
            {{"tempo", 120}, {"bars", 1}, {"tracks", {melody[0], {{"instrument", "saw"}, {"notes", "C4 E4 H4 -"}}}}},
            "tracks[1].notes"},
        BadRecipe{"bad drum",
                  {{"tempo", 120}, {"bars", 1}, {"tracks", {{{"instrument", "drums"}, {"notes", "K S X S"}}}}},
                  "tracks[0].notes"},
        BadRecipe{"pattern that does not divide the tune",
                  {{"tempo", 120}, {"bars", 1}, {"tracks", {{{"instrument", "sine"}, {"notes", "C4 D4 E4"}}}}},
                  "tracks[0].notes"},
        BadRecipe{"unknown instrument",
                  {{"tempo", 120}, {"bars", 1}, {"tracks", {{{"instrument", "kazoo"}, {"notes", "C4"}}}}},
                  "tracks[0].instrument"}),
    [](const auto& test) {
        const auto& c = test.param;
        return ::engine::testing::CamelName(c.what);
    });

TEST(MusicGenerator, BadNoteMessageSaysWhichStep) {
    const ClipResult r =
        Render({{"tempo", 120}, {"bars", 1}, {"tracks", {{{"instrument", "saw"}, {"notes", "C4 E4 H4 -"}}}}});
    // Steps in the message count from 1, so H4, at index 2 of the pattern, is step 3; the indices
    // in field paths count from 0.
    EXPECT_NE(r.error.find("step 3 \"H4\""), std::string::npos) << r.error;
}

namespace {

// Mean frequency of a stretch from its upward zero crossings.
float PitchOf(const std::vector<float>& v, int rate, float from, float to) {
    std::vector<std::size_t> ups;
    // Starts one sample late because the test looks back at v[i - 1], which must exist even when
    // from is 0. The end of the range must lie within the samples.
    for (auto i = static_cast<std::size_t>(from * static_cast<float>(rate)) + 1;
         i < static_cast<std::size_t>(to * static_cast<float>(rate)); ++i)
        if (v[i - 1] < 0 && v[i] >= 0) ups.push_back(i);
    // A single crossing bounds no whole cycle, so there is no pitch to give and the result is 0.
    if (ups.size() < 2) return 0;
    // N crossings enclose N - 1 cycles. At 44100 Hz, crossings at 147, 294 and 441 give 2 * 44100
    // / 294 = 300 Hz. Measuring between crossings keeps cut-off cycles at the edges from skewing
    // the result.
    return static_cast<float>(ups.size() - 1) * static_cast<float>(rate) / static_cast<float>(ups.back() - ups.front());
}

json Voice(json extra) {
    json layer = {{"wave", "saw"}, {"freq", 300}, {"envelope", {{"attack", 0.001}, {"release", 0.01}}}};
    // Replaces whole top-level keys: a "wave" in extra takes the place of the saw, and an
    // "envelope" would replace the default one entirely instead of merging with it.
    layer.update(extra);
    return {{"duration", 0.4}, {"seed", 3}, {"layers", {layer}}};
}

// Level (dB) of the band around `hz` in the middle of the clip.
float BandLevel(const engine::AudioClip& clip, float hz) {
    const int rows = 200;
    // Three columns, of which the middle one is read: index rows + r is column 1, row r.
    const std::vector<float> levels = engine::Spectrogram::Levels(clip, 3, rows);
    const int row = engine::Spectrogram::FrequencyRow(hz, rows);
    float best = -200;
    // Looks three rows to either side, clamped to the table, because a harmonic may peak in a row
    // next to the one its frequency maps to.
    for (int r = std::max(0, row - 3); r <= std::min(rows - 1, row + 3); ++r)
        best = std::max(best, levels[static_cast<std::size_t>(rows + r)]);
    return best;
}

}  // namespace

TEST(Synth, FormantsLiftTheHarmonicsNearThemAboveTheRest) {
    // The same voice without formants is the yardstick, so the saw's natural slope is not credited
    // to them.
    const ClipResult plain = Render(Voice(json::object()));
    const ClipResult voiced = Render(
        Voice({{"formants", {{{"freq", 1500}, {"width", 150}}, {{"freq", 3600}, {"width", 200}, {"gain", 0.5}}}}}));
    ASSERT_TRUE(voiced.ok()) << voiced.error;
    // A plain saw falls steadily with frequency; through the formants, the 5th harmonic (1500 Hz)
    // stands well above the 9th (2700 Hz, between the bands) and the 12th (3600 Hz) is lifted again.
    const float plainDrop = BandLevel(plain.clip, 1500) - BandLevel(plain.clip, 2700);
    const float voicedDrop = BandLevel(voiced.clip, 1500) - BandLevel(voiced.clip, 2700);
    // Harmonics of an ideal saw fall as 1/n, so from the 5th to the 9th it loses about 5 dB by
    // itself; the formants must add at least 15 dB to that.
    EXPECT_GT(voicedDrop, plainDrop + 15.0f);
    EXPECT_GT(BandLevel(voiced.clip, 3600), BandLevel(voiced.clip, 2700) + 6.0f);
    // In a plain saw the fundamental is about 14 dB above the 5th harmonic, so the formants have
    // to turn that order round.
    EXPECT_GT(BandLevel(voiced.clip, 1500), BandLevel(voiced.clip, 300) + 10.0f)
        << "the fundamental is far from both bands";
}

TEST(Synth, ABendStartsOffPitchAndSettlesOntoTheNote) {
    // Twelve semitones up from 300 Hz is 600 Hz at the very start. The average over the first 10
    // ms is lower because the bend is already falling, hence 520 with a wide margin.
    const ClipResult r = Render(Voice({{"wave", "sine"}, {"bend", {{"semitones", 12}, {"time", 0.02}}}}));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_NEAR(PitchOf(r.clip.samples, r.clip.sampleRate, 0.0f, 0.01f), 520.0f, 70.0f)
        << "nearly an octave up at first";
    // Ten bend times after the start, so just the plain note should be left.
    EXPECT_NEAR(PitchOf(r.clip.samples, r.clip.sampleRate, 0.2f, 0.3f), 300.0f, 3.0f);
    const ClipResult down = Render(Voice({{"wave", "sine"}, {"bend", {{"semitones", -12}, {"time", 0.02}}}}));
    // Twice the window used for the upward bend: near 150 Hz a cycle takes about 6.7 ms, so 10 ms
    // might not hold the two crossings that PitchOf needs.
    EXPECT_LT(PitchOf(down.clip.samples, down.clip.sampleRate, 0.0f, 0.02f), 250.0f) << "a rise from below";
}

TEST(Synth, JitterWandersAroundThePitchWithinItsDepth) {
    const ClipResult steady = Render(Voice({{"wave", "sine"}}));
    const ClipResult rough = Render(Voice({{"wave", "sine"}, {"jitter", 1.0}}));
    ASSERT_TRUE(rough.ok()) << rough.error;
    float lowest = 1e9f, highest = 0;
    // Each 20 ms slice holds about six cycles of 300 Hz, enough for a steady reading yet short
    // enough to follow the wander. The slices keep clear of the attack and of the release in the
    // last 10 ms.
    for (float t = 0.02f; t < 0.36f; t += 0.02f) {
        const float f = PitchOf(rough.clip.samples, rough.clip.sampleRate, t, t + 0.02f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        // The voice without jitter goes through the same slices as a control: the measurement
        // itself strays by 3 Hz at most, so the 8 Hz spread asked for below must come from the
        // jitter.
        EXPECT_NEAR(PitchOf(steady.clip.samples, steady.clip.sampleRate, t, t + 0.02f), 300.0f, 3.0f);
    }
    EXPECT_GT(highest - lowest, 8.0f) << "the pitch moves";
    // The limit allows 1.1 semitones for a depth of 1, leaving room for measuring error: about
    // 281.5 Hz below and 319.7 Hz above.
    EXPECT_GT(lowest, 300.0f * std::exp2(-1.1f / 12)) << "no further than a semitone down";
    EXPECT_LT(highest, 300.0f * std::exp2(1.1f / 12)) << "or up";
    // Voice fixes the seed at 3, so the random wander must repeat exactly.
    EXPECT_EQ(Render(Voice({{"wave", "sine"}, {"jitter", 1.0}})).clip.samples, rough.clip.samples)
        << "and the same each time";
}
