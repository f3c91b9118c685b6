// Sounds kept on disk: the same recipes read back exactly what was made, anything else (other
// recipes, a damaged or cut file, no folder) reads as a miss and the sounds are made afresh. The
// set shipped with the game is read before the cache and checked as strictly.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipFile.h"
#include "tests/support/CacheDamage.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::CacheDamage;
using testing::CacheDamages;
using testing::WarningCounter;

class ClipCacheTest : public ::testing::Test {
protected:
    // A folder of this run's own, so two runs of the suite at once never share a cache.
    void SetUp() override {
        folder = temp.path() / "clipcache";
        ClipCache::SetFolder(folder);
    }
    void TearDown() override {
        ClipCache::SetFolder({});
        ClipCache::SetShipped({});
    }
    engine::testing::TempDir temp;

public:
    static json Recipes(float freq) {
        return json{
            {"loudness",
             {{"truePeak", -1},
              {"classes", {{"music", -24}, {"weapon", -16}, {"chicken", -17}, {"interface", -25}, {"jingle", -17}}}}},
            {"clips",
             {{"beep",
               {{"class", "interface"},
                {"duration", 0.2},
                {"layers", json::array({{{"wave", "sine"}, {"freq", freq}}})}}}}}};
    }

protected:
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
    for (std::uintmax_t keep : {std::uintmax_t{0}, std::uintmax_t{7}, std::uintmax_t{20}, size / 2, size - 1}) {
        AudioLibrary fresh;
        ASSERT_EQ(fresh.Load(Recipes(440), "s.json"), "");  // writes the whole file again
        std::filesystem::resize_file(ClipCache::FileFor(), keep);
        ClipCache::ClipSet kept;
        EXPECT_FALSE(ClipCache::Read(key, kept)) << "cut to " << keep << " bytes";
        AudioLibrary again;
        EXPECT_EQ(again.Load(Recipes(440), "s.json"), "");
        EXPECT_EQ(again.Find("beep")->samples, made.Find("beep")->samples);
    }
}

// A set an earlier or later build wrote is a quiet miss (it is not damage); a sound file that
// holds what this build cannot have is a miss with its warning.
TEST_F(ClipCacheTest, ASetOfAnotherBuildIsAQuietMissAndABadCountAWarnedOne) {
    const std::uint64_t key = ClipCache::KeyFor(Recipes(440).dump());
    const std::string keyText = fmt::format("clips {:016x}", key);
    const std::uint32_t hugeCount = 0x7fffffff, oneClip = 1;
    struct Case {
        const char* name;
        std::function<void()> write;
        std::size_t warnings;
    };
    const std::vector<Case> cases = {
        {"the layout before the header",
         [] {
             std::ofstream(ClipCache::FileFor(), std::ios::binary | std::ios::trunc)
                 << std::string("COOPCLP1") << std::string(8, '\0') << std::string("\xff\xff\xff\x7f", 4);
         },
         0},
        {"a later layout",
         [&] {
             CacheFile::Write(ClipCache::FileFor(), {"clips", 3, 1 << 20}, keyText, &oneClip, sizeof oneClip);
         },
         0},
        {"a clip count beyond anything real",
         [&] {
             CacheFile::Write(ClipCache::FileFor(), {"clips", 2, 1 << 20}, keyText, &hugeCount, sizeof hugeCount);
         },
         1},
    };
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        c.write();
        WarningCounter warnings;
        ClipCache::ClipSet kept;
        EXPECT_FALSE(ClipCache::Read(key, kept)) << c.name;
        EXPECT_EQ(warnings.lines.size(), c.warnings) << c.name;
    }
}

// Every kind of damage is a miss with one warning; the sounds are made as before, and the set
// written again reads back.
class ClipCacheDamage : public ClipCacheTest, public ::testing::WithParamInterface<int> {};

std::vector<CacheDamage> ClipDamages(std::size_t keyBytes) {
    // The payload: clip count, then per clip its name's length and name, rate, loop and class
    // bytes, then sample count and samples.
    return CacheDamages(keyBytes, {0, 3, 4, 8, 12, 16, 17, 18, 26, 40, 400});
}

TEST_P(ClipCacheDamage, IsAMissWithOneWarningAndTheSetIsWrittenAgain) {
    AudioLibrary made;
    ASSERT_EQ(made.Load(Recipes(440), "s.json"), "");
    const std::uint64_t key = ClipCache::KeyFor(Recipes(440).dump());
    const auto damage = ClipDamages(fmt::format("clips {:016x}", key).size())[static_cast<std::size_t>(GetParam())];
    damage.apply(ClipCache::FileFor());
    {
        WarningCounter warnings;
        AudioLibrary again;
        EXPECT_EQ(again.Load(Recipes(440), "s.json"), "");
        EXPECT_EQ(again.Find("beep")->samples, made.Find("beep")->samples);
        EXPECT_EQ(warnings.lines.size(), 1u);
    }
    if (!damage.rewritable) return;
    WarningCounter warnings;
    ClipCache::ClipSet kept;
    EXPECT_TRUE(ClipCache::Read(key, kept));
    EXPECT_TRUE(warnings.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClipCacheDamage, ::testing::Range(0, static_cast<int>(ClipDamages(0).size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return ClipDamages(0)[static_cast<std::size_t>(param.param)].name;
                         });

// A copy killed between writing its set and renaming it leaves the part behind; the next start
// removes it once it is a minute old, and never a part another copy is writing now.
TEST_F(ClipCacheTest, StalePartsAreRemovedAtStart) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    const fs::path stale = folder / "clips.bin.4242.part", fresh = folder / "clips.bin.4243.0.part",
                   other = folder / "coopshot.log";
    for (const auto& f : {stale, fresh, other}) std::ofstream(f) << std::string(1000, 'x');
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    fs::last_write_time(stale, old);
    fs::last_write_time(other, old);
    ClipCache::SetFolder(folder);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(ClipCacheTest, WithoutAFolderNothingIsKept) {
    ClipCache::SetFolder({});
    AudioLibrary made;
    ASSERT_EQ(made.Load(Recipes(440), "s.json"), "");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// ---- The shipped set ---------------------------------------------------------------------------

class ShippedSet : public ClipCacheTest {
protected:
    void SetUp() override {
        ClipCacheTest::SetUp();
        std::filesystem::create_directories(shipped.parent_path());
        ClipCache::SetShipped(shipped);
    }

public:
    // What the build tool does: synthesise with no set to read, then write the set.
    void ShipFor(const json& recipes) {
        ClipCache::SetShipped({});
        ClipCache::SetFolder({});
        AudioLibrary made;
        ASSERT_EQ(made.Load(recipes, "s.json"), "");
        ASSERT_EQ(made.WriteSet(shipped), "");
        ClipCache::SetShipped(shipped);
        ClipCache::SetFolder(folder);
    }

protected:
    // The clip as a load with nothing to read makes it.
    static std::vector<float> Synthesised(const json& recipes) {
        const std::filesystem::path keptFolder = ClipCache::folder(), keptShipped = ClipCache::shipped();
        ClipCache::SetFolder({});
        ClipCache::SetShipped({});
        AudioLibrary made;
        EXPECT_EQ(made.Load(recipes, "s.json"), "");
        ClipCache::SetFolder(keptFolder);
        ClipCache::SetShipped(keptShipped);
        return made.Find("beep") ? made.Find("beep")->samples : std::vector<float>{};
    }
    std::filesystem::path shipped = temp.path() / "data" / "sounds.bin";
};

TEST_F(ShippedSet, OfTheSameRecipesIsReadAndNothingIsMadeOrKept) {
    ShipFor(Recipes(440));
    WarningCounter warnings;
    AudioLibrary library;
    ASSERT_EQ(library.Load(Recipes(440), "s.json"), "");
    EXPECT_EQ(library.lastLoadSource(), ClipSource::Shipped);
    EXPECT_EQ(library.Find("beep")->samples, Synthesised(Recipes(440)));
    EXPECT_FALSE(std::filesystem::exists(ClipCache::FileFor())) << "the cache was written";
    EXPECT_TRUE(warnings.lines.empty());
}

// Samples of other recipes stored under these recipes' key: what a load gives is the file's.
TEST_F(ShippedSet, IsWhatTheGameHearsNotASynthesis) {
    AudioLibrary other;
    ClipCache::SetShipped({});
    ASSERT_EQ(other.Load(Recipes(880), "s.json"), "");
    ASSERT_TRUE(ClipFile::Write(shipped, ClipCache::KeyFor(Recipes(440).dump()), {{"beep", *other.Find("beep")}}));
    ClipCache::SetShipped(shipped);
    AudioLibrary library;
    ASSERT_EQ(library.Load(Recipes(440), "s.json"), "");
    EXPECT_EQ(library.Find("beep")->samples, other.Find("beep")->samples);
}

// A shipped set that cannot be used: the sounds are made as before and kept in the cache, which
// the next start reads. Missing or damaged says so in one warning each start; a set made from
// other recipes (the recipe file was edited after the build) is expected and says nothing.
struct Unusable {
    std::string name;
    std::function<void(ShippedSet&, const std::filesystem::path&)> make;
    std::size_t warnings;
};

std::vector<Unusable> UnusableShippedSets() {
    std::vector<Unusable> out = {
        {"missing", [](ShippedSet&, const std::filesystem::path&) {}, 1},
        {"made_from_other_recipes",
         [](ShippedSet& test, const std::filesystem::path&) { test.ShipFor(ClipCacheTest::Recipes(880)); }, 0},
    };
    const std::size_t keyBytes = fmt::format("clips {:016x}", std::uint64_t{0}).size();
    for (const CacheDamage& damage : ClipDamages(keyBytes))
        out.push_back({"damaged_" + damage.name,
                       [damage](ShippedSet& test, const std::filesystem::path& file) {
                           test.ShipFor(ClipCacheTest::Recipes(440));
                           damage.apply(file);
                       },
                       1});
    return out;
}

class UnusableShippedSet : public ShippedSet, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(UnusableShippedSet, TheSoundsAreMadeAndKeptAndTheNextStartReadsTheCache) {
    const Unusable c = UnusableShippedSets()[GetParam()];
    c.make(*this, shipped);
    {
        WarningCounter warnings;
        AudioLibrary library;
        ASSERT_EQ(library.Load(Recipes(440), "s.json"), "");
        EXPECT_EQ(library.lastLoadSource(), ClipSource::Made);
        EXPECT_EQ(library.Find("beep")->samples, Synthesised(Recipes(440)));
        ASSERT_EQ(warnings.lines.size(), c.warnings) << (warnings.lines.empty() ? "" : warnings.lines[0]);
        if (c.warnings) {
            EXPECT_NE(warnings.lines[0].find(shipped.string()), std::string::npos) << warnings.lines[0];
            EXPECT_NE(warnings.lines[0].find("the sounds are made again"), std::string::npos) << warnings.lines[0];
        }
    }
    WarningCounter warnings;
    AudioLibrary next;
    ASSERT_EQ(next.Load(Recipes(440), "s.json"), "");
    EXPECT_EQ(next.lastLoadSource(), ClipSource::Cache);
    EXPECT_EQ(next.Find("beep")->samples, Synthesised(Recipes(440)));
    ASSERT_EQ(warnings.lines.size(), c.warnings);
    if (c.warnings) {
        EXPECT_NE(warnings.lines[0].find("the sound cache's copy is used"), std::string::npos) << warnings.lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableShippedSet, ::testing::Range<std::size_t>(0, UnusableShippedSets().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             return UnusableShippedSets()[param.param].name;
                         });

}  // namespace
}  // namespace engine
