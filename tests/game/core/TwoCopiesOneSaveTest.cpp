// Two copies of the game on one save file, each a real process: every best score, the bonus
// game's best and every achievement count end as the larger of the two, whichever copy saved
// last, and the leaderboard table agrees with the preferences.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/GameServices.h"
#include "game/core/Achievement.h"
#include "game/core/GPGSIds.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

constexpr int kLevels = GameData::kLevelCount;
constexpr int kAchievements = GameData::kStoredAchievements;

// Each copy wins every other level, so both lose something if the last save simply wins.
int Score(int copy, int level) { return 1000 * (level + 1) + ((level + copy) % 2 == 0 ? 500 : 0); }
int Best(int level) { return 1000 * (level + 1) + 500; }
int Progress(int copy, int index) { return (index + copy) % 2 == 0 ? 5 : 1; }

void Send(int fd) {
    const char c = 'x';
    if (::write(fd, &c, 1) != 1) ::_exit(10);
}
void Await(int fd) {
    char c = 0;
    if (::read(fd, &c, 1) != 1) ::_exit(11);
}

// One copy's campaign, as the game plays it: it reads the save at start, then at each level's
// end keeps a result better than the best it knows, posts the score and saves. Exits 0 when
// every value it then holds is at least its own.
[[noreturn]] void Campaign(const std::filesystem::path& file, int copy, int ready, int go) {
    engine::PreferencesStore store;
    if (!store.Open(file).ok) ::_exit(12);
    engine::PlayerPrefs::Use(&store);
    GameManager manager;  // the game's own start-up says which keys only go up
    GameData data;
    engine::GameServices services(store.SharedDatabase());
    services.Activate();
    services.Authenticate(nullptr);
    std::array<Achievement, kAchievements> records{};
    for (int i = 0; i < kAchievements; ++i) {
        records[i].goal = 100;
        records[i].index = i;
    }
    Send(ready);
    Await(go);
    for (int level = 0; level < kLevels; ++level) {
        const int score = Score(copy, level);
        if (data.GetLevelScore(level) < score) data.SetLevelScore(level, score);
        services.ReportScore(score, GPGSIds::leaderboards[static_cast<std::size_t>(level) + 1], nullptr);
        data.SetAchievementProgress(records[static_cast<std::size_t>(level)], Progress(copy, level));
        if (!store.Save()) ::_exit(13);
    }
    data.SetBonusScore(copy == 0 ? 70 : 30);
    if (!store.Save()) ::_exit(13);
    for (int level = 0; level < kLevels; ++level)
        if (data.GetLevelScore(level) < Score(copy, level)) ::_exit(14);
    engine::PlayerPrefs::Use(nullptr);
    ::_exit(0);
}

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() {
        if (::pipe(fd) != 0) ADD_FAILURE() << "no pipe";
    }
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
};

pid_t Fork(const std::filesystem::path& file, int copy, int ready, int go) {
    const pid_t pid = ::fork();
    if (pid == 0) Campaign(file, copy, ready, go);
    return pid;
}

int ExitOf(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Race {
    std::string name;
    bool together;  // false: the second copy plays only once the first has quit
    friend void PrintTo(const Race& race, std::ostream* os) { *os << race.name; }
};

class TwoCopiesOneSave : public ::testing::TestWithParam<Race> {};

TEST_P(TwoCopiesOneSave, KeepEveryBestWhicheverSavesLast) {
    const Race race = GetParam();
    // Several pairs at once: one pair may happen to save in a harmless order.
    for (int pair = 0; pair < (race.together ? 4 : 1); ++pair) {
        engine::testing::TempDir dir;
        const auto file = dir / "coopshot.db";
        {
            engine::PreferencesStore store;  // made first, so both copies open an existing save
            ASSERT_TRUE(store.Open(file).ok);
        }
        Pipe ready, goFirst, goSecond;
        const pid_t first = Fork(file, 0, ready.fd[1], goFirst.fd[0]);
        const pid_t second = Fork(file, 1, ready.fd[1], goSecond.fd[0]);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        // Both have read the save before either plays.
        char c[2];
        ASSERT_EQ(::read(ready.fd[0], c, 1), 1);
        ASSERT_EQ(::read(ready.fd[0], c + 1, 1), 1);
        ASSERT_EQ(::write(goFirst.fd[1], "g", 1), 1);
        if (!race.together) {
            ASSERT_EQ(ExitOf(first), 0);
        }
        ASSERT_EQ(::write(goSecond.fd[1], "g", 1), 1);
        if (race.together) {
            ASSERT_EQ(ExitOf(first), 0);
        }
        ASSERT_EQ(ExitOf(second), 0);

        engine::PreferencesStore store;
        ASSERT_TRUE(store.Open(file).ok);
        engine::PlayerPrefs::Use(&store);
        GameData data;
        engine::GameServices services(store.SharedDatabase());
        for (int level = 0; level < kLevels; ++level) {
            EXPECT_EQ(data.GetLevelScore(level), Best(level)) << "pair " << pair << ", level " << level;
            EXPECT_EQ(services.BestScore(GPGSIds::leaderboards[static_cast<std::size_t>(level) + 1]),
                      std::optional<std::int64_t>(data.GetLevelScore(level)))
                << "the leaderboard and the save agree, level " << level;
            EXPECT_EQ(store.GetInt("Achievement" + std::to_string(level)), 5) << "achievement " << level;
        }
        EXPECT_EQ(data.GetBonusScore(), 70);
        engine::PlayerPrefs::Use(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoCopiesOneSave,
                         ::testing::Values(Race{"OneAfterTheOther", false}, Race{"AtTheSameTime", true}),
                         [](const ::testing::TestParamInfo<Race>& param) { return param.param.name; });

// Settings are not progress: the copy that saves last decides them.
TEST(TwoCopiesOneSaveSettings, TheLastSavedSettingWinsEvenWhenLower) {
    engine::testing::TempDir dir;
    const auto file = dir / "coopshot.db";
    GameManager manager;
    engine::PreferencesStore a, b;
    ASSERT_TRUE(a.Open(file).ok);
    ASSERT_TRUE(b.Open(file).ok);
    a.SetFloat("MusicVol", 0.9f);
    a.SetInt("Level3Score", 900);
    ASSERT_TRUE(a.Save());
    b.SetFloat("MusicVol", 0.2f);
    b.SetInt("Level3Score", 100);
    b.SetInt("Language", 0);
    ASSERT_TRUE(b.Save());
    EXPECT_EQ(b.GetInt("Level3Score"), 900) << "the copy that saved a lower best now holds the real one";
    engine::PreferencesStore c;
    ASSERT_TRUE(c.Open(file).ok);
    EXPECT_FLOAT_EQ(c.GetFloat("MusicVol"), 0.2f);
    EXPECT_EQ(c.GetInt("Level3Score"), 900);
    EXPECT_EQ(c.GetInt("Language", -1), 0);
}

TEST(TwoCopiesOneSaveSettings, OnlyProgressKeysGoOnlyUp) {
    for (const char* key : {"Level0Score", "Level14Score", "Achievement0", "Achievement12", "BonusScore"})
        EXPECT_TRUE(GameData::OnlyGoesUp(key)) << key;
    for (const char* key : {"MusicVol", "SoundFXVol", "Sensitivity", "TargetingType", "Language", "LevelScore",
                            "Level1", "Achievement", "AchievementX", "Level1ScoreX", "CrosshairSize"})
        EXPECT_FALSE(GameData::OnlyGoesUp(key)) << key;
}

}  // namespace
}  // namespace game
