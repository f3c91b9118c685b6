/*
 * Checks how sound recipes become playable clips, first with small documents built in memory and
 * then with the sound file the game ships. The early tests build JSON, hand it to a fresh library
 * and read back either the clips or the error text, where an empty text means the load succeeded.
 * The later tests share one library loaded once for the suite, or build a single clip per case,
 * and measure the finished samples: length, loop join, loudness, peak and octave balance. They
 * check the stored load error before they touch a clip, because the lookups that follow are
 * dereferenced.
 */
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <ebur128.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/Spectrogram.h"
#include "engine/core/Debug.h"

using engine::AudioClip;
using engine::AudioLibrary;
using nlohmann::json;

namespace {

// The smallest valid recipe, which the tests copy and then spoil in one place. The innermost
// braces make an object and the pair around them a one-element array, so the layer is reached as
// layers[0].
const json beep = {{"duration", 0.1}, {"class", "interface"}, {"layers", {{{"wave", "sine"}, {"freq", 880}}}}};

// Has a target for every class, so an error from a document built on it comes from what the test
// changed and not from a lacking level.
const json levels = {
    {"truePeak", -1},
    {"classes", {{"music", -24}, {"weapon", -16}, {"chicken", -17}, {"interface", -25}, {"jingle", -17}}}};

// A sound file with the shipped levels around `clips`.
json Doc(json clips) { return json{{"loudness", levels}, {"clips", std::move(clips)}}; }

// Gives the biggest jump between neighbouring samples: 0, 0.5, 0.2 has jumps of 0.5 and 0.3 and
// gives 0.5. An empty or one-sample clip gives 0, since the loop starts at the second sample.
float LargestStep(const AudioClip& clip) {
    float step = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
        step = std::max(step, std::fabs(clip.samples[i] - clip.samples[i - 1]));
    return step;
}

}  // namespace

TEST(AudioLibrary, FindsEveryClipByName) {
    AudioLibrary library;
    ASSERT_EQ(library.Load(Doc({{"beep", beep},
                                {"tune",
                                 {{"tempo", 100},
                                  {"bars", 1},
                                  {"class", "music"},
                                  {"tracks", {{{"instrument", "drums"}, {"notes", "K S"}}}}}}}),
                           "test.json"),
              "");
    // Stops the test here on a null, because the next line dereferences the same lookup.
    ASSERT_NE(library.Find("beep"), nullptr);
    EXPECT_EQ(library.Find("beep")->name, "beep");
    EXPECT_NE(library.Find("tune"), nullptr);
    EXPECT_EQ(library.Find("missing"), nullptr);
    EXPECT_EQ(library.Find("beep")->soundClass, engine::SoundClass::Interface);
    EXPECT_EQ(library.Find("tune")->soundClass, engine::SoundClass::Music);
}

TEST(AudioLibrary, ABadClipNamesFileAndFieldPathAndKeepsWhatWasLoaded) {
    AudioLibrary library;
    ASSERT_EQ(library.Load(Doc({{"beep", beep}}), "sounds.json"), "");
    json broken = beep;
    broken["layers"][0]["wave"] = "sinus";
    // The failing file also holds a good clip, "ok", to show that a load is all or nothing:
    // nothing of the new file may appear, and "beep" from the earlier load must still be there.
    const std::string error = library.Load(Doc({{"ok", beep}, {"zap", broken}}), "sounds.json");
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests that the message begins with the text. The list of waves after "sine," is left open,
    // so a new wave does not break the test.
    EXPECT_EQ(error.rfind("sounds.json: field \"clips.zap.layers[0].wave\": expected one of sine,", 0), 0u) << error;
    EXPECT_NE(library.Find("beep"), nullptr);
    EXPECT_EQ(library.Find("ok"), nullptr);
}

TEST(AudioLibrary, UnreadableFilesSayWhy) {
    AudioLibrary library;
    EXPECT_NE(library.Load("/nonexistent/sounds.json").find("/nonexistent/sounds.json: cannot be read"),
              std::string::npos);
    EXPECT_NE(library.Load(json::object(), "s.json").find("s.json: field \"clips\": expected an object"),
              std::string::npos);
    EXPECT_NE(
        library.Load(Doc({{"x", {{"duration", 1}, {"class", "weapon"}}}}), "s.json").find("field \"clips.x.layers\""),
        std::string::npos);
}

// One faulty document and a part of the message it must produce. The name becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct LevelErrorCase {
    const char* name;
    json document;
    const char* message;
};
class SoundFileLevels : public ::testing::TestWithParam<LevelErrorCase> {};

TEST_P(SoundFileLevels, AreRequiredAndCheckedByName) {
    AudioLibrary library;
    const std::string error = library.Load(GetParam().document, "s.json");
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Takes its document by value, so the shared recipe and levels stay whole for the other cases.
// Erasing a key that is not there changes nothing.
json Without(json j, const char* key) {
    j.erase(key);
    return j;
}
// Replaces the key's value or adds the key, which is how the cases make both wrong values and
// fields that do not belong. It too works on a copy.
json With(json j, const char* key, json value) {
    j[key] = std::move(value);
    return j;
}

// The expected texts carry the full field path, so a case fails if the error is reported for
// another field. With the whole loudness part gone, the complaint is expected at the music class;
// with one target gone, at that class.
INSTANTIATE_TEST_SUITE_P(
    AudioLibrary, SoundFileLevels,
    ::testing::Values(
        LevelErrorCase{
            "ClipWithoutClass", Doc({{"b", Without(beep, "class")}}),
            "field \"clips.b.class\": expected one of music, weapon, chicken, interface, jingle, got nothing"},
        LevelErrorCase{
            "UnknownClass", Doc({{"b", With(beep, "class", "ambience")}}),
            "field \"clips.b.class\": expected one of music, weapon, chicken, interface, jingle, got \"ambience\""},
        LevelErrorCase{
            "VolumeBesideTheClass", Doc({{"b", With(beep, "volume", 0.5)}}),
            "field \"clips.b.volume\": not used, the level comes from the class (\"interface\" is made -25 LUFS)"},
        LevelErrorCase{"NoLoudnessPart", json{{"clips", {{"b", beep}}}}, "s.json: field \"loudness.classes.music\""},
        LevelErrorCase{
            "AClassWithoutTarget",
            json{{"loudness", {{"classes", Without(levels["classes"], "jingle")}}}, {"clips", {{"b", beep}}}},
            "field \"loudness.classes.jingle\": expected the class's loudness in LUFS"},
        LevelErrorCase{"TargetOutOfRange", json{{"loudness", With(levels, "truePeak", 3)}, {"clips", {{"b", beep}}}},
                       "field \"loudness.truePeak\""},
        LevelErrorCase{"MisspeltMixField", With(Doc({{"b", beep}}), "mix", {{"duck", {{"depth", -9}}}}),
                       "field \"mix.duck.depth\": unknown field"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AudioLibrary, ClipsComeAtTheirClassLoudness) {
    AudioLibrary library;
    // Both clips come from the same recipe and differ in class alone, so the 9 units between -25
    // and -16 can come from nothing but the class level.
    json shot = beep;
    shot["class"] = "weapon";
    ASSERT_EQ(library.Load(Doc({{"tick", beep}, {"shot", shot}}), "s.json"), "");
    const AudioClip& tick = *library.Find("tick");
    const AudioClip& loud = *library.Find("shot");
    EXPECT_NEAR(engine::Loudness::Measure(tick.samples, tick.sampleRate, false).integrated, -25.0f, 0.2f);
    EXPECT_NEAR(engine::Loudness::Measure(loud.samples, loud.sampleRate, false).integrated, -16.0f, 0.2f);
    EXPECT_FALSE(loud.peaks.empty());
    EXPECT_FLOAT_EQ(library.mix().Target(engine::SoundClass::Weapon), -16.0f);
}

TEST(AudioLibrary, ANumberBeyondAnyRangeIsAnInvalidFileNotACrash) {
    const auto file =
        std::filesystem::temp_directory_path() / ("coopshot-sounds-" + std::to_string(::getpid()) + ".json");
    // The number has to be written as text: as a C++ double it would be infinity, which the JSON
    // library writes out as null. The unnamed stream closes at the end of the statement, so the
    // file is complete before it is loaded.
    std::ofstream(file) << R"({"clips": {"beep": {"duration": 1e999, "layers": [{"wave": "sine"}]}}})";
    AudioLibrary library;
    const std::string error = library.Load(file);
    // Removed before the check, so a failed expectation leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

TEST(AudioLibrary, LoadOrFatalStopsWithTheSameOneLine) {
    // A switch for the whole process that turns a fatal error into an exception the test can
    // catch. It is set back at the end so that later tests in the same run get the usual
    // behaviour.
    engine::Debug::SetFatalThrows(true);
    AudioLibrary library;
    try {
        library.LoadOrFatal("/nonexistent/sounds.json");
        ADD_FAILURE() << "a missing sound file must be fatal";
    } catch (const engine::FatalError& e) {
        EXPECT_EQ(e.message, library.Load("/nonexistent/sounds.json"));
    }
    engine::Debug::SetFatalThrows(false);
}

// The game's own sound file: every clip it asks for exists, none clips, loops join without a click.
class ShippedSounds : public ::testing::Test {
protected:
    // Runs once before the suite's first test, since making all the clips is slow. An assertion
    // here would not be tied to one test, so the error is kept and each test checks it first.
    static void SetUpTestSuite() {
        library = std::make_unique<AudioLibrary>();
        error = library->Load(std::string(COOPSHOT_SOURCE_RESOURCES) + "/sounds.json");
    }
    static void TearDownTestSuite() { library.reset(); }
    static inline std::unique_ptr<AudioLibrary> library;
    static inline std::string error;
};

TEST_F(ShippedSounds, HasEveryClipTheGamePlaysAndEachIsSound) {
    ASSERT_EQ(error, "");
    const char* effects[] = {"shot_pistol",  "shot_shotgun",   "shot_rifle",  "shot_crossbow",  "shot_smg",
                             "shot_minigun", "shot_raygun",    "empty_click", "screen_wipe",    "cluck1",
                             "cluck2",       "cluck3",         "cluck4",      "chicken_death",  "egg_throw",
                             "egg_splat",    "crate_announce", "crate_land",  "crate_hit",      "countdown_tick",
                             "countdown_go", "score_up",       "win",         "win_three_eggs", "lose",
                             "menu_select",  "menu_confirm",   "flap",        "point",          "bonus_death",
                             "bonus_end",    "fanfare"};
    const char* loops[] = {"shot_flamethrower", "tally_counter"};
    const char* music[] = {"music_menu", "music_level", "music_bonus", "music_completed"};
    // One-shots must not be marked as loops, and the length bounds catch a clip that came out
    // nearly empty or far too long. The name is added to each check because the loop hides which
    // clip failed.
    for (const char* name : effects) {
        const AudioClip* clip = library->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->loopable) << name;
        EXPECT_GT(clip->length(), 0.03f) << name;
        EXPECT_LT(clip->length(), 7.0f) << name;
    }
    for (const char* name : loops) {
        ASSERT_NE(library->Find(name), nullptr) << name;
        EXPECT_TRUE(library->Find(name)->loopable) << name;
        EXPECT_LT(library->Find(name)->length(), 1.0f) << name;
    }
    // Music must loop and last from 8 to 16 seconds, both ends included, while the short loops
    // above must stay under one second.
    for (const char* name : music) {
        ASSERT_NE(library->Find(name), nullptr) << name;
        EXPECT_TRUE(library->Find(name)->loopable) << name;
        EXPECT_GE(library->Find(name)->length(), 8.0f) << name;
        EXPECT_LE(library->Find(name)->length(), 16.0f) << name;
    }
}

TEST_F(ShippedSounds, LoopsJoinNoHarderThanTheyMoveInside) {
    ASSERT_EQ(error, "");
    for (const std::string& name : library->names()) {
        const AudioClip& clip = *library->Find(name);
        if (!clip.loopable) continue;
        // When a loop goes round, the last sample is followed by the first, so this jump is heard
        // like any other. With a last sample of 0.10 and a first of 0.15 the seam is 0.05, which
        // passes if the clip itself somewhere moves by 0.05 or more.
        const float seam = std::fabs(clip.samples.front() - clip.samples.back());
        EXPECT_LE(seam, LargestStep(clip)) << name;
    }
}

// Every clip of the game's sound file, by name, for the loudness check below.
std::vector<std::string> ShippedClipNames() {
    std::ifstream in(std::string(COOPSHOT_SOURCE_RESOURCES) + "/sounds.json");
    std::vector<std::string> names;
    // The last argument turns a parse error into a discarded value instead of an exception. This
    // runs while the tests are being set up, outside any test that could report a throw; a bad or
    // absent file gives an empty list.
    const json doc = json::parse(in, nullptr, false);
    // The key is checked before it is read because indexing a const JSON object with an absent key
    // is not allowed.
    if (doc.is_object() && doc.contains("clips") && doc["clips"].is_object())
        for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it) names.push_back(it.key());
    return names;
}

// Each case makes only its own clip from the shipped file (every case runs as a program of its
// own, and making the whole set for each would cost minutes in the sanitizer builds).
class ShippedClip : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::ifstream in(std::string(COOPSHOT_SOURCE_RESOURCES) + "/sounds.json");
        json doc = json::parse(in, nullptr, false);
        ASSERT_TRUE(doc.is_object() && doc.contains("clips"));
        json one = doc;
        // Swaps the clip list for one entry and leaves the rest of the document, so the clip is
        // made with the shipped loudness and mix settings.
        one["clips"] = json{{GetParam(), doc["clips"][GetParam()]}};
        error = library.Load(one, "sounds.json");
    }
    AudioLibrary library;
    std::string error;
};

// Measured afresh here, as a listener would hear the clip: loops going round, short one-shots as
// one block of their own length.
TEST_P(ShippedClip, IsWithinTwoLoudnessUnitsOfItsClassAndUnderTheCeiling) {
    ASSERT_EQ(error, "");
    const AudioClip* clip = library.Find(GetParam());
    ASSERT_NE(clip, nullptr);
    // The loop flag decides how the clip is measured, so it must come from the clip itself and not
    // be fixed.
    const engine::LoudnessReading r = engine::Loudness::Measure(clip->samples, clip->sampleRate, clip->loopable);
    const float target = library.mix().Target(clip->soundClass);
    EXPECT_NEAR(r.integrated, target, 2.0f) << SoundClassName(clip->soundClass) << " clip";
    EXPECT_LE(r.truePeak, -1.0f);
}

// The clip's name is used as the test's name, so names in the sound file must keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AudioLibrary, ShippedClip, ::testing::ValuesIn(ShippedClipNames()),
                         [](const auto& test) { return test.param; });

// Every clip as the device plays it (16 bits), read by libebur128: a loop going round, a one-shot
// with the silence after it. Meters that oversample finer read sharp attacks up to about 0.3 dB
// higher between the samples, so the clip must leave that much room under the ceiling too.
TEST_F(ShippedSounds, EveryClipPeaksUnderTheCeilingAsAMeterReadsIt) {
    ASSERT_EQ(error, "");
    constexpr double kFinerMeters = 0.3;
    for (const std::string& name : library->names()) {
        const AudioClip& clip = *library->Find(name);
        std::vector<short> heard;
        // A loop is laid down twice so that the join lies inside the measured signal, where a peak
        // between its last and first sample can be seen. Samples are clamped before scaling so
        // that they fit 16 bits: 0.5 becomes 16384, and 1.2 becomes 32767.
        for (int round = 0; round < (clip.loopable ? 2 : 1); ++round)
            for (float s : clip.samples)
                heard.push_back(static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
        // Adds 10 ms of silence, 480 samples at 48000 Hz, so the meter's interpolation filter also
        // works through the last real samples.
        heard.resize(heard.size() + static_cast<std::size_t>(clip.sampleRate / 100), 0);
        ebur128_state* meter = ebur128_init(1, static_cast<unsigned long>(clip.sampleRate), EBUR128_MODE_TRUE_PEAK);
        ASSERT_NE(meter, nullptr);
        ASSERT_EQ(ebur128_add_frames_short(meter, heard.data(), heard.size()), EBUR128_SUCCESS);
        double peak = 0;
        ASSERT_EQ(ebur128_true_peak(meter, 0, &peak), EBUR128_SUCCESS);
        ebur128_destroy(&meter);
        // The meter gives a linear peak where 1.0 is full scale. With a ceiling of -1 dB the limit
        // is -1.3 dB: a peak of 0.86 is about -1.31 dB and passes, 0.89 is about -1.01 dB and
        // fails.
        EXPECT_LE(20.0 * std::log10(peak), library->mix().truePeak - kFinerMeters) << name;
    }
}

TEST_F(ShippedSounds, ClassesSitWhereTheMixWantsThem) {
    ASSERT_EQ(error, "");
    const engine::MixSettings& m = library->mix();
    using engine::SoundClass;
    // Music must lie 7 to 9 units below the weapons; targets of -24 and -16 give exactly 8.
    EXPECT_NEAR(m.Target(SoundClass::Weapon) - m.Target(SoundClass::Music), 8.0f, 1.0f) << "music under the weapons";
    EXPECT_LT(m.Target(SoundClass::Interface), m.Target(SoundClass::Music));
    EXPECT_LT(m.Target(SoundClass::Interface), m.Target(SoundClass::Weapon));
    EXPECT_NEAR(m.Target(SoundClass::Jingle), m.Target(SoundClass::Weapon), 2.0f) << "jingles next to the weapons";
    EXPECT_LE(m.truePeak, -1.0f);
}

namespace {

// Transforms the values in place and needs a length that is a power of two. The result is not
// scaled by the length, which does not matter to a caller that compares energies with each other.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the values in bit-reversed order, which the passes below rely on. j counts along with i
    // but carries from the top bit down: for 8 values, i = 1, 2, 3, 4 gives j = 4, 2, 6, 1.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swaps a pair once, when i is the smaller index; without the test the second visit would
        // undo the first.
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one of length len, doubling until the
    // whole array is one transform.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        for (std::size_t i = 0; i < n; i += len)
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> w = std::polar(1.0, angle * static_cast<double>(k));
                // Both old values are taken out first, because the two lines below overwrite their
                // places.
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
    }
}

/// The clip's balance across the octaves from 63 Hz to 8 kHz: the energy in each octave of
/// the whole clip's spectrum, in dB against the loudest octave.
std::vector<float> OctaveBalance(const AudioClip& clip) {
    constexpr int kOctaves = 8;
    // Rounds the length up to a power of two for the transform, so 4800 samples become 8192 and
    // the rest stays zero.
    std::size_t n = 1;
    while (n < clip.samples.size()) n <<= 1;
    std::vector<std::complex<double>> spectrum(n);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) spectrum[i] = clip.samples[i];
    Fft(spectrum);
    std::vector<double> energy(kOctaves, 0.0);
    const double binHz = static_cast<double>(clip.sampleRate) / static_cast<double>(n);
    // Bin 0 is the constant offset and has no logarithm, so it is left out. The bins from n / 2 up
    // mirror the lower ones for real samples and would add nothing new.
    for (std::size_t b = 1; b < n / 2; ++b) {
        // Octave 0 starts at 44.19 Hz and each next one at double that. A bin at 440 Hz gives
        // log2(9.96) = 3.3 and lands in octave 3, about 354 to 707 Hz. Rounding down, not towards
        // zero, matters below the range: 40 Hz gives -0.14, which becomes -1 and is dropped
        // instead of counting as octave 0.
        const int octave = static_cast<int>(std::floor(std::log2(static_cast<double>(b) * binHz / 44.19)));
        if (octave >= 0 && octave < kOctaves) energy[static_cast<std::size_t>(octave)] += std::norm(spectrum[b]);
    }
    const double loudest = *std::max_element(energy.begin(), energy.end());
    std::vector<float> balance;
    // The loudest octave comes out as 0 dB and one with a tenth of its energy as -10 dB, so clips
    // can be compared whatever their level. The small floor keeps an empty octave from giving
    // minus infinity.
    for (double e : energy) balance.push_back(static_cast<float>(10.0 * std::log10(std::max(e, 1e-12) / loudest)));
    return balance;
}

}  // namespace

// Each gun sounds like itself: the pistol, the submachine gun and the minigun differ by several
// decibels in more than one octave, not only in their rhythm.
TEST_F(ShippedSounds, PistolSubmachineGunAndMinigunEachHaveTheirOwnTimbre) {
    ASSERT_EQ(error, "");
    const char* guns[] = {"shot_pistol", "shot_smg", "shot_minigun"};
    std::vector<std::vector<float>> balance;
    for (const char* name : guns) {
        ASSERT_NE(library->Find(name), nullptr) << name;
        balance.push_back(OctaveBalance(*library->Find(name)));
    }
    // Compares each pair of guns once.
    for (std::size_t a = 0; a < balance.size(); ++a)
        for (std::size_t b = a + 1; b < balance.size(); ++b) {
            int apart = 0;
            float widest = 0;
            for (std::size_t o = 0; o < balance[a].size(); ++o) {
                const float d = std::fabs(balance[a][o] - balance[b][o]);
                widest = std::max(widest, d);
                // Two octaves must differ by 4 dB or more and the widest gap must reach 8 dB.
                // Differences of 5, 6 and 1 dB would meet the first demand with two octaves but
                // fail the second with a widest gap of 6.
                if (d >= 4.0f) ++apart;
            }
            EXPECT_GE(apart, 2) << guns[a] << " and " << guns[b] << " differ by at most " << widest << " dB";
            EXPECT_GE(widest, 8.0f) << guns[a] << " and " << guns[b];
        }
}
