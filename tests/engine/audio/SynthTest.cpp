#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/MusicGenerator.h"
#include "engine/audio/Synth.h"

using engine::ClipResult;
using nlohmann::json;

namespace {

ClipResult Render(const json& recipe) {
    return recipe.contains("tracks") ? engine::MusicGenerator::Render("test", recipe)
                                     : engine::Synth::Render("test", recipe);
}

json NoisyShot(int seed) {
    return {{"duration", 0.2},
            {"seed", seed},
            {"layers",
             {{{"wave", "noise"}, {"lowpass", {6000, 800}}, {"envelope", {{"decay", 0.1}, {"sustain", 0}}}},
              {{"wave", "square"}, {"freq", {300, 80}}, {"vibrato", {{"rate", 8}, {"depth", 1}}}}}}};
}

// Count separate sounding stretches by the level of 5 ms windows.
int CountBursts(const std::vector<float>& samples, int rate) {
    const std::size_t window = static_cast<std::size_t>(rate) / 200;
    int bursts = 0;
    bool sounding = false;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        float peak = 0;
        for (std::size_t i = at; i < at + window; ++i) peak = std::max(peak, std::fabs(samples[i]));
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
    EXPECT_EQ(a.clip.samples, b.clip.samples);
    EXPECT_NE(a.clip.samples, c.clip.samples);
}

TEST(Synth, PeakIsTheRecipeVolumeSoNothingClips) {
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
    const json recipe = {{"duration", 0.08},
                         {"repeat", {{"count", 5}, {"gap", 0.05}}},
                         {"layers", {{{"wave", "sine"}, {"freq", 600}, {"envelope", {{"release", 0.01}}}}}}};
    const ClipResult r = Render(recipe);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(CountBursts(r.clip.samples, r.clip.sampleRate), 5);
}

struct LengthCase {
    const char* what;
    json recipe;
    float seconds;
};

class ClipLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipLength, IsWhatTheRecipeSays) {
    const ClipResult r = Render(GetParam().recipe);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_NEAR(r.clip.length(), GetParam().seconds, 2.0f / 44100.0f) << GetParam().what;
    EXPECT_EQ(r.clip.loopable, GetParam().recipe.value("loop", GetParam().recipe.contains("tracks")));
}

const json tone = {{{"wave", "triangle"}, {"freq", 220}}};
const json melody = {{{"instrument", "square"}, {"notes", "C4 E4 G4 -"}}};

INSTANTIATE_TEST_SUITE_P(
    Recipes, ClipLength,
    ::testing::Values(
        LengthCase{"one burst", {{"duration", 0.25}, {"layers", tone}}, 0.25f},
        LengthCase{"bursts and the gaps between them",
                   {{"duration", 0.1}, {"repeat", {{"count", 3}, {"gap", 0.05}}}, {"layers", tone}}, 0.4f},
        LengthCase{"a loop keeps its last gap",
                   {{"duration", 0.1}, {"loop", true}, {"repeat", {{"count", 3}, {"gap", 0.05}}}, {"layers", tone}},
                   0.45f},
        LengthCase{"a looping tune is exactly its bars", {{"tempo", 120}, {"bars", 2}, {"tracks", melody}}, 4.0f},
        LengthCase{"a jingle rings out past its bars",
                   {{"tempo", 120},
                    {"bars", 1},
                    {"loop", false},
                    {"tracks", {{{"instrument", "sine"}, {"notes", ". . . C5"}, {"envelope", {{"release", 0.5}}}}}}},
                   1.875f + 0.125f * 0.85f + 0.5f}));  // last note: start + held + release

TEST(MusicGenerator, NotesRingWhereThePatternPutsThem) {
    // One note on beat 3 of 4 at 60 bpm: silence before 2 s, sound right after it.
    const json recipe = {{"tempo", 60},
                         {"bars", 1},
                         {"stepsPerBeat", 1},
                         {"tracks", {{{"instrument", "sine"}, {"notes", ". . A4 ."}, {"envelope", {{"release", 0.05}}}}}}};
    const ClipResult r = Render(recipe);
    ASSERT_TRUE(r.ok()) << r.error;
    auto peakBetween = [&](float from, float to) {
        float peak = 0;
        for (auto i = static_cast<std::size_t>(from * 44100); i < static_cast<std::size_t>(to * 44100); ++i)
            peak = std::max(peak, std::fabs(r.clip.samples[i]));
        return peak;
    };
    EXPECT_EQ(peakBetween(0.0f, 1.99f), 0.0f);
    EXPECT_GT(peakBetween(2.0f, 2.5f), 0.5f);
    EXPECT_LT(peakBetween(3.1f, 3.99f), 1e-4f);
}

struct BadRecipe {
    const char* what;
    json recipe;
    const char* field;
};

class RecipeError : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeError, NamesTheField) {
    const ClipResult r = Render(GetParam().recipe);
    ASSERT_FALSE(r.ok()) << GetParam().what;
    EXPECT_NE(r.error.find(std::string("field \"") + GetParam().field + "\""), std::string::npos) << r.error;
    EXPECT_TRUE(r.clip.samples.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipeError,
    ::testing::Values(
        BadRecipe{"misspelt wave", {{"duration", 0.1}, {"layers", {{{"wave", "sqare"}, {"freq", 200}}}}},
                  "layers[0].wave"},
        BadRecipe{"missing duration", {{"layers", tone}}, "duration"},
        BadRecipe{"text for a number",
                  {{"duration", 0.1}, {"layers", {tone[0], {{"wave", "sine"}, {"freq", 200}, {"envelope", {{"attack", "fast"}}}}}}},
                  "layers[1].envelope.attack"},
        BadRecipe{"misspelt envelope key",
                  {{"duration", 0.1}, {"layers", {{{"wave", "sine"}, {"freq", 200}, {"envelope", {{"atack", 0.01}}}}}}},
                  "layers[0].envelope.atack"},
        BadRecipe{"tone without a pitch", {{"duration", 0.1}, {"layers", {{{"wave", "saw"}}}}}, "layers[0].freq"},
        BadRecipe{"release longer than the layer",
                  {{"duration", 0.1}, {"layers", {{{"wave", "sine"}, {"freq", 200}, {"envelope", {{"release", 0.5}}}}}}},
                  "layers[0].envelope.release"},
        BadRecipe{"layer past the burst",
                  {{"duration", 0.1}, {"layers", {{{"wave", "sine"}, {"freq", 200}, {"start", 0.05}, {"length", 0.1}}}}},
                  "layers[0].length"},
        BadRecipe{"repeat out of range", {{"duration", 0.1}, {"repeat", {{"count", 0}}}, {"layers", tone}}, "repeat.count"},
        BadRecipe{"no layers", {{"duration", 0.1}, {"layers", json::array()}}, "layers"},
        BadRecipe{"bad note", {{"tempo", 120}, {"bars", 1}, {"tracks", {melody[0], {{"instrument", "saw"}, {"notes", "C4 E4 H4 -"}}}}},
                  "tracks[1].notes"},
        BadRecipe{"bad drum", {{"tempo", 120}, {"bars", 1}, {"tracks", {{{"instrument", "drums"}, {"notes", "K S X S"}}}}},
                  "tracks[0].notes"},
        BadRecipe{"pattern that does not divide the tune",
                  {{"tempo", 120}, {"bars", 1}, {"tracks", {{{"instrument", "sine"}, {"notes", "C4 D4 E4"}}}}},
                  "tracks[0].notes"},
        BadRecipe{"unknown instrument", {{"tempo", 120}, {"bars", 1}, {"tracks", {{{"instrument", "kazoo"}, {"notes", "C4"}}}}},
                  "tracks[0].instrument"}));

TEST(MusicGenerator, BadNoteMessageSaysWhichStep) {
    const ClipResult r = Render({{"tempo", 120}, {"bars", 1}, {"tracks", {{{"instrument", "saw"}, {"notes", "C4 E4 H4 -"}}}}});
    EXPECT_NE(r.error.find("step 3 \"H4\""), std::string::npos) << r.error;
}
