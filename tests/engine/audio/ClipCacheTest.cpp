// Sounds kept on disk: the same recipes read back exactly what was made, anything else (other
// recipes, a damaged or cut file, no folder) reads as a miss and the sounds are made afresh.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipCache.h"

namespace engine {
namespace {

using nlohmann::json;

// Gives each test a cache folder of its own and points the global ClipCache at it, so neither a
// real cache nor another test's file can turn a miss into a hit.
class ClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("coopshot-clipcache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name. It is removed and not
        // created again, so a folder found later was made by the code under test.
        std::filesystem::remove_all(folder);
        ClipCache::SetFolder(folder);
    }
    void TearDown() override {
        // Unset before the folder is deleted, so that nothing loaded later writes into it again.
        ClipCache::SetFolder({});
        std::filesystem::remove_all(folder);
    }
    // A set with a single clip, where freq is the one thing that varies. The cache key is taken
    // from the dumped text, so 440 and 880 give different keys as well as different samples.
    static json Recipes(float freq) {
        return json{{"loudness", {{"truePeak", -1}, {"classes", {{"music", -24}, {"weapon", -16}, {"chicken", -17},
                                                                 {"interface", -25}, {"jingle", -17}}}}},
                    {"clips", {{"beep", {{"class", "interface"}, {"duration", 0.2},
                                         {"layers", json::array({{{"wave", "sine"}, {"freq", freq}}})}}}}}};
    }
    std::filesystem::path folder;
};

TEST_F(ClipCacheTest, TheSameRecipesReadBackTheSameSamples) {
    AudioLibrary made;
    // Load returns an error text, empty on success, and leaves the cache file behind as a side
    // effect.
    ASSERT_EQ(made.Load(Recipes(440), "s.json"), "");
    ASSERT_TRUE(std::filesystem::exists(ClipCache::FileFor()));
    ClipCache::ClipSet kept;
    ASSERT_TRUE(ClipCache::Read(ClipCache::KeyFor(Recipes(440).dump()), kept));
    ASSERT_EQ(kept.size(), 1u);
    const AudioClip& a = *made.Find("beep");
    const AudioClip& b = kept.at("beep");
    EXPECT_EQ(b.samples, a.samples);
    EXPECT_EQ(b.peaks, a.peaks);
    EXPECT_EQ(b.sampleRate, a.sampleRate);
    EXPECT_EQ(b.soundClass, a.soundClass);
    EXPECT_EQ(b.loopable, a.loopable);
}

TEST_F(ClipCacheTest, OtherRecipesAreMadeAfreshAndReplaceTheKeptSet) {
    AudioLibrary first;
    ASSERT_EQ(first.Load(Recipes(440), "s.json"), "");
    ClipCache::ClipSet kept;
    // The file on disk is whole but belongs to the 440 set, so the key alone has to turn it away.
    EXPECT_FALSE(ClipCache::Read(ClipCache::KeyFor(Recipes(880).dump()), kept));
    AudioLibrary second;
    ASSERT_EQ(second.Load(Recipes(880), "s.json"), "");
    EXPECT_NE(second.Find("beep")->samples, first.Find("beep")->samples);
    EXPECT_TRUE(ClipCache::Read(ClipCache::KeyFor(Recipes(880).dump()), kept));
    // The first set is gone: there is one file, and the second Load wrote over it.
    EXPECT_FALSE(ClipCache::Read(ClipCache::KeyFor(Recipes(440).dump()), kept));
}

TEST_F(ClipCacheTest, ACutOrDamagedFileIsAMissAndTheSoundsAreMadeAgain) {
    AudioLibrary made;
    ASSERT_EQ(made.Load(Recipes(440), "s.json"), "");
    const auto size = std::filesystem::file_size(ClipCache::FileFor());
    const std::uint64_t key = ClipCache::KeyFor(Recipes(440).dump());
    // The cuts run from an empty file, through 7 bytes, one short of the eight-character marker
    // COOPCLP1, to a file that lacks just its last byte.
    for (std::uintmax_t keep : {std::uintmax_t{0}, std::uintmax_t{7}, std::uintmax_t{20}, size / 2, size - 1}) {
        AudioLibrary fresh;
        ASSERT_EQ(fresh.Load(Recipes(440), "s.json"), "");  // writes the whole file again
        std::filesystem::resize_file(ClipCache::FileFor(), keep);
        ClipCache::ClipSet kept;
        EXPECT_FALSE(ClipCache::Read(key, kept)) << "cut to " << keep << " bytes";
        AudioLibrary again;
        // A bad cache must not surface as a load error; the clip is made from its recipe and
        // matches the first one sample for sample.
        EXPECT_EQ(again.Load(Recipes(440), "s.json"), "");
        EXPECT_EQ(again.Find("beep")->samples, made.Find("beep")->samples);
    }
    // A clip count far beyond anything real is not believed.
    std::ofstream(ClipCache::FileFor(), std::ios::binary | std::ios::trunc) << std::string("COOPCLP1") << std::string(8, '\0')
                                                                          << std::string("\xff\xff\xff\x7f", 4);
    ClipCache::ClipSet kept;
    EXPECT_FALSE(ClipCache::Read(key, kept));
}

TEST_F(ClipCacheTest, WithoutAFolderNothingIsKept) {
    ClipCache::SetFolder({});
    AudioLibrary made;
    ASSERT_EQ(made.Load(Recipes(440), "s.json"), "");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace engine
