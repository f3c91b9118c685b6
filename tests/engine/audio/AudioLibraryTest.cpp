#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Debug.h"

using engine::AudioClip;
using engine::AudioLibrary;
using nlohmann::json;

namespace {

const json beep = {{"duration", 0.1}, {"layers", {{{"wave", "sine"}, {"freq", 880}}}}};

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float LargestStep(const AudioClip& clip) {
    float step = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
        step = std::max(step, std::fabs(clip.samples[i] - clip.samples[i - 1]));
    return step;
}

}  // namespace

TEST(AudioLibrary, FindsEveryClipByName) {
    AudioLibrary library;
    ASSERT_EQ(library.Load(json{{"clips", {{"beep", beep}, {"tune", {{"tempo", 100}, {"bars", 1},
                                 {"tracks", {{{"instrument", "drums"}, {"notes", "K S"}}}}}}}}}, "test.json"), "");
    ASSERT_NE(library.Find("beep"), nullptr);
    EXPECT_EQ(library.Find("beep")->name, "beep");
    EXPECT_NE(library.Find("tune"), nullptr);
    EXPECT_EQ(library.Find("missing"), nullptr);
}

TEST(AudioLibrary, ABadClipNamesFileClipAndFieldAndKeepsWhatWasLoaded) {
    AudioLibrary library;
    ASSERT_EQ(library.Load(json{{"clips", {{"beep", beep}}}}, "sounds.json"), "");
    json broken = beep;
    broken["layers"][0]["wave"] = "sinus";
    const std::string error = library.Load(json{{"clips", {{"ok", beep}, {"zap", broken}}}}, "sounds.json");
    EXPECT_EQ(error.rfind("sounds.json: clip \"zap\": field \"layers[0].wave\"", 0), 0u) << error;
    EXPECT_NE(library.Find("beep"), nullptr);
    EXPECT_EQ(library.Find("ok"), nullptr);
}

TEST(AudioLibrary, UnreadableFilesSayWhy) {
    AudioLibrary library;
    EXPECT_NE(library.Load("/nonexistent/sounds.json").find("/nonexistent/sounds.json: cannot open"),
              std::string::npos);
    EXPECT_NE(library.Load(json{{"clip", {{"beep", beep}}}}, "s.json").find("s.json: field \"clips\""),
              std::string::npos);
    EXPECT_NE(library.Load(json{{"clips", {{"x", {{"duration", 1}}}}}}, "s.json").find("clip \"x\""),
              std::string::npos);
}

TEST(AudioLibrary, ANumberBeyondAnyRangeIsAnInvalidFileNotACrash) {
    const auto file = std::filesystem::temp_directory_path() / ("coopshot-sounds-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"clips": {"beep": {"duration": 1e999, "layers": [{"wave": "sine"}]}}})";
    AudioLibrary library;
    const std::string error = library.Load(file);
    std::filesystem::remove(file);
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

TEST(AudioLibrary, LoadOrFatalStopsWithTheSameOneLine) {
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
    const char* effects[] = {"shot_pistol", "shot_shotgun", "shot_rifle", "shot_crossbow", "empty_click",
                             "screen_wipe", "cluck1", "cluck2", "cluck3", "cluck4", "chicken_death", "egg_throw",
                             "egg_splat", "crate_announce", "crate_land", "crate_hit", "countdown_tick",
                             "countdown_go", "score_up", "win", "win_three_eggs", "lose", "menu_select",
                             "menu_confirm", "flap", "point", "bonus_death", "bonus_end", "fanfare"};
    const char* loops[] = {"shot_smg", "shot_minigun", "shot_raygun", "shot_flamethrower", "tally_counter"};
    const char* music[] = {"music_menu", "music_level", "music_bonus", "music_completed"};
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
    for (const char* name : music) {
        ASSERT_NE(library->Find(name), nullptr) << name;
        EXPECT_TRUE(library->Find(name)->loopable) << name;
        EXPECT_GE(library->Find(name)->length(), 8.0f) << name;
        EXPECT_LE(library->Find(name)->length(), 16.0f) << name;
    }
    for (const std::string& name : library->names()) {
        EXPECT_LT(Peak(*library->Find(name)), 0.99f) << name;
        EXPECT_GT(Peak(*library->Find(name)), 0.3f) << name;
    }
}

TEST_F(ShippedSounds, LoopsJoinNoHarderThanTheyMoveInside) {
    ASSERT_EQ(error, "");
    for (const std::string& name : library->names()) {
        const AudioClip& clip = *library->Find(name);
        if (!clip.loopable) continue;
        const float seam = std::fabs(clip.samples.front() - clip.samples.back());
        EXPECT_LE(seam, LargestStep(clip)) << name;
    }
}
