/*
 * Checks how settings, level scores and achievement counts are kept in the two ways a GameData
 * object can work: straight through to the process-wide PlayerPrefs, or in buffer mode, packed
 * into a block of 256 bytes and read back. The first group of tests points PlayerPrefs at a store
 * owned by the test and starts no engine. The last group runs the game manager through
 * GameCoreTest; two of its tests restart it, so their values must travel through the preferences
 * file. Volumes and sensitivity are limited as they are written, which is why several tests
 * compare the stored key as well as the getter.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/Achievement.h"
#include "game/core/GameData.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementsOf.h"
#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/ParamName.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Each test gets its own empty store, so nothing leaks between tests through the
// process-wide preferences.
class GameDataTest : public ::testing::Test {
protected:
    // Never opened on a file, so it starts with no keys. PlayerPrefs is given its address, and
    // TearDown withdraws that address before this member is destroyed; otherwise the static
    // preferences would point at a dead object.
    engine::PreferencesStore store;
    void SetUp() override { PlayerPrefs::Use(&store); }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
};

std::vector<std::uint8_t> Bytes(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

// An empty achievement list is accepted and leaves the record area zero. Everything from byte 20
// to byte 255 must be 0, so a new object carries no stray scores or records into its buffer.
TEST_F(GameDataTest, NewObjectWritesTheDocumentedBuffer) {
    const GameData data = GameData::InBufferMode();
    const auto buffer = data.WriteToBuffer(std::span<Achievement* const>{});
    ASSERT_EQ(buffer.size(), 256u);
    const auto head = Bytes({0xB9, 0x5D, 0x05, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00,
                             0x80, 0x3F, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 20), head);
    for (std::size_t i = 20; i < 256; ++i) EXPECT_EQ(buffer[i], 0) << "byte " << i;
}

// The offsets follow from the packing. Level scores take four bytes each from byte 20, so level 14
// is at 20 + 14 * 4 = 76. Achievement records take nine bytes each from byte 80, with the goal at
// +0, the progress at +4 and the achieved flag at +8, so record 14 starts at 80 + 14 * 9 = 206 and
// its flag is at 214. Checking fixed positions catches a moved field even when writer and reader
// still agree with each other.
TEST_F(GameDataTest, BufferPlacesEveryFieldAndReadsBackTheSame) {
    GameData data = GameData::InBufferMode();
    data.SetMusicVolume(0.25f);
    data.SetTargetingType(2);
    // Four different bytes make the byte order visible: the lowest comes first, so bytes 76 to 79
    // read 4, 3, 2, 1.
    data.SetLevelScore(14, 0x01020304);
    data.SetBonusScore(77);
    std::vector<Achievement> records(15);
    std::vector<Achievement*> list;
    for (auto& a : records) list.push_back(&a);
    records[0].goal = 3;
    records[0].progress = 2;
    records[14].goal = -5;  // negative values must travel as two's complement
    records[14].achieved = true;

    const auto buffer = data.WriteToBuffer(list);
    EXPECT_EQ(buffer[16], 2);                                                                 // targeting
    EXPECT_EQ(Bytes({buffer[76], buffer[77], buffer[78], buffer[79]}), Bytes({4, 3, 2, 1}));  // level 14
    EXPECT_EQ(buffer[80], 3);                                                                 // achievement 0 goal
    EXPECT_EQ(buffer[84], 2);                                                                 // achievement 0 progress
    // -5 is 0xFFFFFFFB as a 32-bit int, so 0xFB comes first.
    EXPECT_EQ(Bytes({buffer[206], buffer[207], buffer[208], buffer[209]}), Bytes({0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(buffer[214], 1);   // achievement 14 achieved
    EXPECT_EQ(buffer[215], 77);  // bonus score

    // Reading goes into a second object and fresh records, so a value can only match if it came
    // through the buffer.
    GameData back = GameData::InBufferMode();
    std::vector<Achievement> copies(15);
    std::vector<Achievement*> copyList;
    for (auto& a : copies) copyList.push_back(&a);
    ASSERT_TRUE(back.ReadFromBuffer(buffer, copyList));
    EXPECT_EQ(back.GetMusicVolume(), 0.25f);
    EXPECT_EQ(back.GetStoredTargetingType(), 2);
    EXPECT_EQ(back.GetLevelScore(14), 0x01020304);
    EXPECT_EQ(back.GetBonusScore(), 77);
    EXPECT_EQ(copies[0].goal, 3);
    EXPECT_EQ(copies[0].progress, 2);
    EXPECT_EQ(copies[14].goal, -5);
    EXPECT_TRUE(copies[14].achieved);
}

// The length has to be checked before any field is assigned. One byte too few leaves the score of
// 123 and the bonus of 0 as they were, so a short save cannot leave a half-loaded object.
TEST_F(GameDataTest, TruncatedBufferIsRefusedAndChangesNothing) {
    GameData source = GameData::InBufferMode();
    source.SetBonusScore(5);
    auto buffer = source.WriteToBuffer(std::span<Achievement* const>{});
    buffer.resize(GameData::kBufferReadSize - 1);
    GameData target = GameData::InBufferMode();
    target.SetLevelScore(0, 123);
    EXPECT_FALSE(target.ReadFromBuffer(buffer, {}));
    EXPECT_EQ(target.GetLevelScore(0), 123);
    EXPECT_EQ(target.GetBonusScore(), 0);
    // Growing the vector again appends a zero byte and keeps the earlier ones, so the bonus score
    // of 5 is still there to be read.
    buffer.resize(GameData::kBufferReadSize);  // the reserved tail is not needed
    EXPECT_TRUE(target.ReadFromBuffer(buffer, {}));
    EXPECT_EQ(target.GetBonusScore(), 5);
}

TEST_F(GameDataTest, FreshInstallDefaults) {
    const GameData data;
    EXPECT_EQ(data.GetMusicVolume(), 1.0f);
    EXPECT_EQ(data.GetSoundFXVolume(), 1.0f);
    EXPECT_EQ(data.GetSensitivity(), 3.0f);
    EXPECT_EQ(data.GetBonusScore(), 0);
    for (int l = 0; l < 15; ++l) EXPECT_EQ(data.GetLevelScore(l), 0);
    EXPECT_EQ(data.GetTargetingType(), GameManager::TargetingType::Touch);
}

enum class Setting { Music, Effects, Sensitivity };
// `written` goes to the setter, and `stored` is what the getter must return afterwards.
struct ClampCase {
    Setting setting;
    float written;
    float stored;
};
// The bool selects buffer mode, so both kinds of storage have to obey the same limits.
class Clamps : public GameDataTest, public ::testing::WithParamInterface<std::tuple<ClampCase, bool>> {};

TEST_P(Clamps, SettingsAreClampedWhereStored) {
    const auto [c, bufferMode] = GetParam();
    GameData data = bufferMode ? GameData::InBufferMode() : GameData();
    switch (c.setting) {
        case Setting::Music:
            data.SetMusicVolume(c.written);
            EXPECT_EQ(data.GetMusicVolume(), c.stored);
            if (!bufferMode) {
                // No expected value is negative, so the default of -1 makes a missing key fail the
                // comparison instead of passing for a stored value.
                EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1), c.stored);
            }
            break;
        case Setting::Effects:
            data.SetSoundFXVolume(c.written);
            EXPECT_EQ(data.GetSoundFXVolume(), c.stored);
            if (!bufferMode) {
                EXPECT_EQ(PlayerPrefs::GetFloat("SoundFXVol", -1), c.stored);
            }
            break;
        case Setting::Sensitivity:
            data.SetSensitivity(c.written);
            EXPECT_EQ(data.GetSensitivity(), c.stored);
            if (!bufferMode) {
                EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity", -1), c.stored);
            }
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, Clamps,
    ::testing::Combine(::testing::Values(ClampCase{Setting::Music, 1.5f, 1.0f}, ClampCase{Setting::Music, -0.5f, 0.0f},
                                         ClampCase{Setting::Music, 0.4f, 0.4f}, ClampCase{Setting::Effects, 2.0f, 1.0f},
                                         ClampCase{Setting::Effects, -1.0f, 0.0f},
                                         ClampCase{Setting::Sensitivity, 0.2f, 1.0f},
                                         ClampCase{Setting::Sensitivity, 9.0f, 5.0f},
                                         ClampCase{Setting::Sensitivity, 2.5f, 2.5f}),
                       ::testing::Bool()),
    [](const auto& test) {
        // GoogleTest needs unique names made of letters, digits and underscores, so the mode is
        // part of the name and the number goes through NumberName, as -0.5 could not appear as it
        // stands.
        const ClampCase& c = std::get<0>(test.param);
        const bool buffered = std::get<1>(test.param);
        return std::string(c.setting == Setting::Music     ? "Music"
                           : c.setting == Setting::Effects ? "Effects"
                                                           : "Sensitivity") +
               "Written" + ::engine::testing::NumberName(c.written) + (buffered ? "Buffered" : "Saved");
    });

// The getter does not clamp. A value put into the preferences without going through the setter,
// here 7.0, comes back unchanged, so callers cannot rely on 0..1 for such data.
TEST_F(GameDataTest, ValuesStoredByOtherMeansAreReturnedAsStored) {
    PlayerPrefs::SetFloat("MusicVol", 7.0f);
    EXPECT_EQ(GameData().GetMusicVolume(), 7.0f);
}

TEST_F(GameDataTest, OutOfRangeLevelNumbersReadZeroAndAreNeverWritten) {
    for (bool bufferMode : {false, true}) {
        GameData data = bufferMode ? GameData::InBufferMode() : GameData();
        for (int level : {-1, 15, 1000}) {
            data.SetLevelScore(level, 999);
            EXPECT_EQ(data.GetLevelScore(level), 0) << level;
        }
        // A bad level number must not land on a neighbour either, so all 15 real levels are read
        // back as well.
        for (int l = 0; l < 15; ++l) EXPECT_EQ(data.GetLevelScore(l), 0);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Level15Score"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Level-1Score"));
}

// The raw choice and the one in force are separate things: 0 stays in the preferences, yet Touch
// is reported because no running game offers anything else.
TEST_F(GameDataTest, TargetingChoiceIsStoredAsGivenAndTouchRulesWithoutARunningGame) {
    GameData data;
    data.SetTargetingType(0);
    EXPECT_TRUE(PlayerPrefs::HasKey("TargetingType"));
    EXPECT_EQ(PlayerPrefs::GetInt("TargetingType", -1), 0);
    EXPECT_EQ(data.GetTargetingType(), GameManager::TargetingType::Touch);
}

// A negative score is dropped, not clamped: the result is the earlier 40 and not 0.
TEST_F(GameDataTest, NegativeBonusScoreIsIgnored) {
    GameData data;
    data.SetBonusScore(40);
    data.SetBonusScore(-1);
    EXPECT_EQ(data.GetBonusScore(), 40);
}

// The second argument is an amount to add: 2 + 1 reaches the goal of 3 and sets the flag. The new
// count, not the flag, goes under a key built from the index, here "Achievement4".
TEST_F(GameDataTest, AchievementProgressAddsUpAndIsStored) {
    Achievement a;
    a.goal = 3;
    a.progress = 2;
    a.index = 4;
    GameData().SetAchievementProgress(a, 1);
    EXPECT_EQ(a.progress, 3);
    EXPECT_TRUE(a.achieved);
    EXPECT_EQ(PlayerPrefs::GetInt("Achievement4", -1), 3);
}

TEST_F(GameDataTest, AchievementCountStopsAtTheTopInsteadOfWrapping) {
    Achievement a;
    a.goal = 10;
    // Adding 1 to this value would overflow an int, which is undefined in C++, so the sum has to
    // be limited before it is made.
    a.progress = std::numeric_limits<int>::max();
    a.index = 2;
    GameData().SetAchievementProgress(a, 1);
    EXPECT_EQ(a.progress, std::numeric_limits<int>::max());
    EXPECT_TRUE(a.achieved);
    EXPECT_EQ(PlayerPrefs::GetInt("Achievement2"), std::numeric_limits<int>::max());
}

TEST_F(GameDataTest, NegativeCountsInABufferReadAsZero) {
    GameData source = GameData::InBufferMode();
    Achievement written;
    written.goal = 5;
    written.progress = -7;
    std::vector<Achievement*> in{&written};
    const auto buffer = source.WriteToBuffer(in);
    Achievement read;
    // Starting from 3 shows that the -7 is read as 0 and written over the old count, not skipped.
    read.progress = 3;
    std::vector<Achievement*> out{&read};
    ASSERT_TRUE(GameData::InBufferMode().ReadFromBuffer(buffer, out));
    EXPECT_EQ(read.progress, 0);
}

using GameDataRestart = testing::GameCoreTest;

// gm() looks the manager up on each call, so the lines after Restart() reach the new manager. A
// pointer or reference kept from before would belong to the destroyed engine.
TEST_F(GameDataRestart, SettingsAndScoresSurviveARestart) {
    gm().gameData->SetMusicVolume(0.3f);
    gm().gameData->SetSensitivity(4.5f);
    gm().SetLevelScore(3, 42000);
    gm().gameData->SetBonusScore(17);
    ASSERT_TRUE(gm().saveLoad);
    EXPECT_TRUE(gm().saveLoad->PerformAutoSave());
    Restart();
    EXPECT_EQ(gm().gameData->GetMusicVolume(), 0.3f);
    EXPECT_EQ(gm().gameData->GetSensitivity(), 4.5f);
    EXPECT_EQ(gm().GetLevelScore(3), 42000);
    EXPECT_EQ(gm().gameData->GetBonusScore(), 17);
}

TEST_F(GameDataRestart, AutoSaveLogsOnlyInDevelopmentBuilds) {
    for (bool dev : {true, false}) {
        engine::Debug::SetDevelopmentBuild(dev);
        // Lines gathered in the first pass would otherwise satisfy the search in the second, where
        // none are expected.
        lines.clear();
        gm().saveLoad->PerformAutoSave();
        EXPECT_EQ(Logged("Saving PlayerPrefs..."), dev);
        EXPECT_EQ(Logged("Saved PlayerPrefs"), dev);
    }
}

// A damaged or hand-edited save: a kill counter stored at the top of the int range, another
// below zero. The next start reads them clamped, and one more kill keeps the first achieved.
TEST_F(GameDataRestart, CountersFromTheSaveAreClampedAndSaturate) {
    // Written past GameData on purpose, so that the clamping has to happen when the next start
    // reads the keys. Save() must come before Restart(), which reopens the store from the file.
    PlayerPrefs::SetInt("Achievement0", std::numeric_limits<int>::max());
    PlayerPrefs::SetInt("Achievement1", -5);
    ASSERT_TRUE(prefs->Save());
    Restart();
    // Fetched only after the restart, because the earlier list went away with its engine. The size
    // check guards the two indexed reads below.
    auto& list = AchievementsOf(gm())->achievements;
    ASSERT_GE(list.size(), 2u);
    EXPECT_TRUE(list[0]->achieved);
    EXPECT_EQ(list[1]->progress, 0);
    gm().gameData->SetAchievementProgress(*list[0], 1);
    EXPECT_EQ(list[0]->progress, std::numeric_limits<int>::max());
    EXPECT_TRUE(list[0]->achieved);
}

}  // namespace
}  // namespace game
