/*
 * Checks the rules that turn scores into progress: a level's score gives zero to three eggs, and
 * eggs decide which levels are open. Scores are written through the manager or its GameData and
 * read back through the manager's queries, so storage and rules are tested together. Bad level
 * numbers and a null weapon are part of the contract and must give harmless answers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameConfig.h"
#include "game/core/Weapon.h"

#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/ParamName.h"

namespace game {
namespace {

using Scoring = testing::GameCoreTest;

struct EggCase {
    int score;
    int eggs;
};
class EggRating : public testing::GameCoreTest, public ::testing::WithParamInterface<EggCase> {};

// The first, a middle and the last level are tried, because the thresholds must be the same
// throughout the campaign.
TEST_P(EggRating, StoredScoreGivesEggsOnEveryLevel) {
    for (int level : {0, 7, 14}) {
        gm().gameData->SetLevelScore(level, GetParam().score);
        EXPECT_EQ(gm().GetLevelScoreInEggs(level), GetParam().eggs) << "level " << level;
    }
}

// Each threshold is tested from both sides: 14999 gives no egg and 15000 gives one, and likewise
// at 35000 and 75000. Reaching the threshold exactly is enough.
INSTANTIATE_TEST_SUITE_P(Boundaries, EggRating,
                         ::testing::Values(EggCase{14999, 0}, EggCase{15000, 1}, EggCase{34999, 1}, EggCase{35000, 2},
                                           EggCase{74999, 2}, EggCase{75000, 3}),
                         [](const auto& test) {
                             return "Score" + std::to_string(test.param.score) + "Gives" +
                                    std::to_string(test.param.eggs) + "Eggs";
                         });

struct NeededCase {
    int eggs;
    int level;
    int score;
};
class ScoreNeeded : public testing::GameCoreTest, public ::testing::WithParamInterface<NeededCase> {};

TEST_P(ScoreNeeded, ForEggCountAtLevel) {
    const auto c = GetParam();
    EXPECT_EQ(gm().progress.ScoreNeededForEggs(c.eggs, c.level), c.score);
}

// This is the reverse of the egg rating. Egg counts outside 1..3 and levels outside 0..14 need 0
// points, so a result of 0 means "no such goal" and not a goal already reached.
INSTANTIATE_TEST_SUITE_P(Table, ScoreNeeded,
                         ::testing::Values(NeededCase{1, 0, 15000}, NeededCase{2, 5, 35000}, NeededCase{3, 14, 75000},
                                           NeededCase{0, 0, 0}, NeededCase{4, 0, 0}, NeededCase{1, -1, 0},
                                           NeededCase{1, 15, 0}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             // The level may be -1, and a minus sign is not allowed in a test
                             // name, so it goes through NumberName.
                             return std::to_string(c.eggs) + "EggsOnLevel" + ::engine::testing::NumberName(c.level) +
                                    "Need" + std::to_string(c.score);
                         });

TEST_F(Scoring, OutOfRangeLevelsScoreNothing) {
    gm().SetLevelScore(15, 50000);
    gm().SetLevelScore(-1, 50000);
    EXPECT_EQ(gm().GetLevelScore(15), 0);
    EXPECT_EQ(gm().GetLevelScore(-1), 0);
    EXPECT_EQ(gm().GetLevelScoreInEggs(15), 0);
    // Shows that the two refused writes did not end up on a real level.
    for (int l = 0; l < 15; ++l) EXPECT_EQ(gm().GetLevelScore(l), 0);
}

// `lastUnlocked` is the first level still without an egg, and -1 once every level has one, so it
// must be checked before use as an index. `openLevels` counts the levels that may be played.
struct UnlockCase {
    const char* name;
    int levelsWithAnEgg;  // levels 0 .. n-1 score 15000, the rest nothing
    int lastUnlocked;
    int openLevels;
};
class Unlocking : public testing::GameCoreTest, public ::testing::WithParamInterface<UnlockCase> {};

// One egg on a level opens the next. With eggs on levels 0 to 13, level 14 is the last one
// unlocked and all 15 are open; with no eggs at all, only level 0 is.
TEST_P(Unlocking, LastUnlockedLevelAndLocks) {
    const auto c = GetParam();
    for (int l = 0; l < c.levelsWithAnEgg; ++l) gm().SetLevelScore(l, 15000);
    EXPECT_EQ(gm().LastUnlockedLevel(), c.lastUnlocked);
    int open = 0;
    for (int l = 0; l < 15; ++l) open += gm().IsLevelUnlocked(l) ? 1 : 0;
    EXPECT_EQ(open, c.openLevels);
}

INSTANTIATE_TEST_SUITE_P(Campaign, Unlocking,
                         ::testing::Values(UnlockCase{"None", 0, 0, 1}, UnlockCase{"AllButLast", 14, 14, 15},
                                           UnlockCase{"All", 15, -1, 15}),
                         [](const auto& test) { return std::string(test.param.name); });

// 15 is past the end of the campaign and must not count as final, so a test for "14 or more" would
// fail here.
TEST_F(Scoring, FinalLevelIsOnlyLevel14) {
    for (int l : {0, 13, 14, 15}) {
        gm().progress.SetLevel(l);
        EXPECT_EQ(gm().progress.IsFinalLevel(), l == 14) << l;
    }
}

TEST_F(Scoring, EveryWeaponOfTheGameIsUnlockedFromTheStartAndNoWeaponIsNot) {
    // A new player, nothing won yet: every one of the eight weapons and the wipe may be chosen.
    std::vector<GameConfig::WeaponRecord> records = GameConfig::Weapons();
    records.push_back(GameConfig::ScreenWipe());
    ASSERT_EQ(records.size(), 9u);
    for (const auto& record : records) {
        // A new object for each record, so that nothing from the previous one can affect the
        // answer.
        Weapon w;
        GameConfig::Apply(record, w);
        EXPECT_TRUE(gm().IsWeaponUnlocked(&w)) << "weapon " << w.index;
    }
    EXPECT_FALSE(gm().IsWeaponUnlocked(nullptr));
}

}  // namespace
}  // namespace game
