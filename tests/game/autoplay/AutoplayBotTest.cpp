// The bot that plays a level by itself: it must play well enough that its results measure the
// level's balance, and its pause hook must land the menus on the asked game time.
#include <cmath>

#include <fmt/format.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplayDirector.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

using engine::Time;

// Lets a bot of a chosen accuracy play real levels and holds the tallies they leave against bounds
// on eggs, accuracy, wipes and playing time. Settings go in through Autoplay before Load, because
// the bot joins the levels loaded afterwards. Play does both, runs until the final score is
// calculated and turns it into eggs; the tests then read the details from the level manager, which
// is still alive. Balance and LevelLength repeat this over rows of levels and accuracies. The
// weapon and pause tests stop before the result and look at the running level instead.
class Bot : public LevelTest {
protected:
    /// Lets a bot with `settings` play the levels loaded from now on.
    void Autoplay(AutoplaySettings settings) {
        // Overrides whatever the caller asked for. The settings arrive by value, so shared
        // constants such as kNeverFires stay as they are.
        settings.reportResult = false;
        AutoplayDirector::Install(settings);
    }
    /// Loads `level` with a bot of `aim` and plays it to the result; answers the eggs.
    int Play(int level, float aim) { return Play(level, AutoplaySettings{.accuracy = aim}); }
    int Play(int level, AutoplaySettings play) {
        Autoplay(play);
        Load(level);
        // An EXPECT, because an ASSERT can't be used in a function that returns a value. After a
        // timeout the failure is recorded and the eggs are worked out from the score reached so
        // far.
        EXPECT_TRUE(h.RunUntil([&] { return lm->tally.gameOverScoreCalculated; }, 900));
        return gm->progress.EggsForScore(lm->tally.totalScore, level);
    }
};

TEST_F(Bot, SharpAimEarnsThreeEggsOnTheFirstLevelAndUsesTheCrate) {
    EXPECT_EQ(Play(0, 1.0f), 3);
    EXPECT_GE(lm->score.averageAccuracy, 0.95f);
    EXPECT_TRUE(lm->crateState.ammoCrateDeployed);
    EXPECT_EQ(lm->crateState.spawnedAmmoCrate.get(), nullptr);  // shot, faded and gone
}

TEST_F(Bot, OnTheFirstLevelHitsWeighMoreThanTimeAndAChickenTakesAFewHits) {
    Play(0, 0.8f);
    // Turns the average back into a number of hits: 200 shots at 0.8 make 160.
    const float hits = static_cast<float>(lm->score.shots.size()) * lm->score.averageAccuracy;
    // Points plus their accuracy bonus: 1000 points at 0.8 count as 1800. The time bonus on the
    // other side is the elapsed seconds times the points per second.
    const float fromHits = static_cast<float>(lm->score.points) * (1.0f + lm->score.averageAccuracy);
    EXPECT_GT(fromHits, lm->clock.elapsed * lm->tuning.pointsBonusPerSecond);
    // Must stop the test at zero kills, since the next check divides by them.
    ASSERT_GT(lm->score.kills, 0);
    EXPECT_LE(hits / static_cast<float>(lm->score.kills), 5.0f);
    EXPECT_GT(lm->score.wipes, 0) << "the wipe starts the level loaded and the bot uses it";
}

TEST_F(Bot, MiddlingAimEarnsOneOrTwoEggsOnTheFirstLevel) {
    const int eggs = Play(0, 0.6f);
    EXPECT_GE(eggs, 1);
    EXPECT_LE(eggs, 2);
}

/// The number a result row shows ("+2,814", "16.157"), without its sign and grouping.
int Shown(const std::string& text) {
    std::string digits;
    // Keeps digits and drops the rest, so "16.157" reads as 16157 and not as a fraction. Text
    // without a digit gives -1, which can't be confused with a shown 0.
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoi(digits);
}

TEST_F(Bot, TheResultsRowsAddUpToTheTotalShownWhichIsTheStoredScore) {
    ASSERT_GE(Play(0, 0.8f), 1);
    const int hits = Shown(h.TextOf("GameOverPoints"));
    const int accuracy = Shown(h.TextOf("GameOverAccuracyPoints"));
    const int time = Shown(h.TextOf("GameOverTimeBonusPoints"));
    const int total = Shown(h.TextOf("GameOverFinalScore"));
    // Adds the numbers as shown, not the values behind them, so rows rounded apart from each other
    // would be caught when their sum misses the total by one.
    EXPECT_EQ(hits + accuracy + time, total);
    EXPECT_EQ(total, lm->tally.totalScore);
    EXPECT_EQ(total, gm->GetLevelScore(0)) << "the first play of the level is its best";
    EXPECT_EQ(hits, lm->score.points);
    // Each bonus stands beside what it was made of.
    EXPECT_EQ(Shown(h.TextOf("GameOverAccuracy")), static_cast<int>(std::lround(lm->score.averageAccuracy * 100)));
    // Minutes and seconds are cut to whole numbers and the seconds padded to two digits, so 2
    // minutes and 5.9 seconds must show as 2:05.
    EXPECT_EQ(h.TextOf("GameOverTimeBonus"),
              fmt::format("{}:{:02}", static_cast<int>(lm->clock.minutes), static_cast<int>(lm->clock.seconds)));
    // Pads the last group with zeros: 12045 becomes "12,045". The pattern fits totals from 1,000
    // to 999,999.
    EXPECT_EQ(h.TextOf("GameOverFinalScore"), fmt::format("{},{:03}", total / 1000, total % 1000))
        << "grouped as in English";
    EXPECT_EQ(h.TextOf("GameOverTitle"), gm->GetString("level_result_complete"));
}

TEST_F(Bot, TheResultLineCountsKillsAndWipes) {
    Play(0, 1.0f);
    ASSERT_GT(lm->score.kills, 0);
    const std::string line = h.Find<AutoplayBot>().ResultJson();
    // The comma after the number matters: without it, 1 kill would also match a line that says 12.
    EXPECT_NE(line.find("\"kills\":" + std::to_string(lm->score.kills) + ","), std::string::npos) << line;
    EXPECT_NE(line.find("\"wipes\":" + std::to_string(lm->score.wipes) + ","), std::string::npos) << line;
}

TEST_F(Bot, PlaysWithThePointerWhicheverAimingThePlayerChose) {
    // Stores a stick as the player's choice before the run. Afterwards the same value must still
    // be stored, so the bot may not save its own way of aiming; the default of -1 would reveal a
    // deleted key.
    engine::PlayerPrefs::SetInt("TargetingType", static_cast<int>(GameManager::TargetingType::LeftStick));
    EXPECT_EQ(Play(0, 1.0f), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TargetingType", -1),
              static_cast<int>(GameManager::TargetingType::LeftStick));
}

TEST_F(Bot, PoorAimEarnsNothingOnTheFirstLevel) {
    EXPECT_EQ(Play(0, 0.1f), 0);
    EXPECT_LE(lm->score.averageAccuracy, 0.2f);
}

TEST_F(Bot, SharpAimEarnsAtLeastTwoEggsOnTheFinalLevel) { EXPECT_GE(Play(14, 1.0f), 2); }

TEST_F(Bot, PicksThreeDifferentWeaponsAndStartsTheLevel) {
    Autoplay({.accuracy = 1.0f});
    Load(14);
    ASSERT_TRUE(h.RunUntil([&] { return gm->session.InPlay(); }, 10));
    ASSERT_EQ(lm->hand.weapons.size(), 4u);  // three chosen and the screen wipe
    const AutoplayBot& bot = h.Find<AutoplayBot>();
    EXPECT_NE(bot.picks[0], bot.picks[1]);
    EXPECT_NE(bot.picks[1], bot.picks[2]);
    EXPECT_NE(bot.picks[0], bot.picks[2]);
    // The first three weapons must lie in the hand in the order they were picked, with the wipe
    // behind them.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(lm->hand.weapons[static_cast<std::size_t>(k)]->index, bot.picks[k]);
}

TEST_F(Bot, PausesAtTheAskedGameTimeAndCanOpenTheConfirmDialogThere) {
    Autoplay({.accuracy = 1.0f, .pauseAt = 12.0f, .quitAfterPause = true});
    Load(0);
    ASSERT_TRUE(h.RunUntil([&] { return gm->session.Paused(); }, 30));
    // The pause must fall on the first frame at or after 12 s. The small slack below allows for
    // rounding in the summed time, and the bound above is one frame at 60 per second.
    EXPECT_GE(Time::time(), 12.0f - 1e-3f);
    EXPECT_LT(Time::time(), 12.0f + 1.0f / 60.0f);
    EXPECT_TRUE(h.IsShown("ConfirmExitMenu"));
    EXPECT_FALSE(h.IsShown("PauseMenu"));
    // Time stands still: the dialog stays up and the clock does not move.
    const float frozen = Time::time();
    h.Frames(30);
    EXPECT_EQ(Time::time(), frozen);
    EXPECT_TRUE(h.IsShown("ConfirmExitMenu"));
}

// ---- The balance the levels are tuned to ----
// bench/tools/balance_table.py measures every level over several seeds; these rows pin a few.

struct BalanceRow {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits. The egg bounds of a row are inclusive; equal bounds demand an exact result.
    const char* name;
    int level;
    AutoplaySettings play;
    int minEggs, maxEggs;
};

class Balance : public Bot, public ::testing::WithParamInterface<BalanceRow> {};

TEST_P(Balance, EggsFollowHowWellThePlayerShoots) {
    const BalanceRow& row = GetParam();
    AutoplaySettings play = row.play;
    Autoplay(play);
    Load(row.level);
    // Goes through the steps of Play by itself, so that a run that never finishes ends the test
    // here and no unfinished score is judged.
    ASSERT_TRUE(h.RunUntil([&] { return lm->tally.gameOverScoreCalculated; }, 900));
    const int eggs = gm->progress.EggsForScore(lm->tally.totalScore, row.level);
    EXPECT_GE(eggs, row.minEggs) << h.Find<AutoplayBot>().ResultJson();
    EXPECT_LE(eggs, row.maxEggs) << h.Find<AutoplayBot>().ResultJson();
    // Checked only for rows of 0.6 and above. A total of 20,000 then needs at least 15,000 from
    // hits and the accuracy bonus, leaving at most a quarter for time.
    if (row.play.accuracy >= 0.6f) {
        // Shooting, not waiting, makes the score.
        const float fromHits = static_cast<float>(lm->tally.tallyPoints + lm->tally.tallyAccuracyBonus);
        EXPECT_GE(fromHits, 0.75f * static_cast<float>(lm->tally.totalScore)) << h.Find<AutoplayBot>().ResultJson();
    }
}

constexpr AutoplaySettings kNeverFires{.accuracy = 0, .neverFires = true};
// Still fires no shot, but uses the wipe when the screen is full. Set against kNeverFires, it
// shows what wiping alone is worth.
constexpr AutoplaySettings kWipesOnly{.accuracy = 0, .wipesWhenFull = true};

INSTANTIATE_TEST_SUITE_P(Rows, Balance,
                         ::testing::Values(BalanceRow{"FirstNeverFires", 0, kNeverFires, 0, 0},
                                           BalanceRow{"FirstNeverFiresButWipes", 0, kWipesOnly, 0, 0},
                                           BalanceRow{"FirstAim01", 0, {.accuracy = 0.1f}, 0, 0},
                                           BalanceRow{"FirstAim06", 0, {.accuracy = 0.6f}, 2, 2},
                                           BalanceRow{"FirstAim10", 0, {.accuracy = 1.0f}, 3, 3},
                                           BalanceRow{"TenthAim03", 9, {.accuracy = 0.3f}, 0, 1},
                                           BalanceRow{"TenthAim06", 9, {.accuracy = 0.6f}, 1, 3},
                                           BalanceRow{"FinalAim01", 14, {.accuracy = 0.1f}, 0, 0},
                                           BalanceRow{"FinalAim03", 14, {.accuracy = 0.3f}, 0, 1},
                                           BalanceRow{"FinalAim10", 14, {.accuracy = 1.0f}, 3, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Bot, HandsOffTheLevelEndsUnderEggsWithoutAShotAndTheWipeOnlyWhenAsked) {
    Play(0, kNeverFires);
    EXPECT_TRUE(lm->score.shots.empty()) << "not one shot";
    EXPECT_EQ(lm->score.wipes, 0);
    EXPECT_EQ(lm->levelEnd, LevelManager::LevelEnd::CoveredInEggs);
    // Copied out now, because the next Play loads the level again and its clock replaces this one.
    const float still = lm->clock.elapsed;

    Play(0, kWipesOnly);
    EXPECT_TRUE(lm->score.shots.empty());
    // The wipe is the last weapon in the hand, so its full load is the number of wipes expected.
    EXPECT_EQ(lm->score.wipes, lm->hand.weapons.back()->maxAmmo) << "each wipe, once the screen was full";
    EXPECT_EQ(lm->levelEnd, LevelManager::LevelEnd::CoveredInEggs);
    // If the first screen took 20 s to fill, the run with wipes must last more than 60 s.
    EXPECT_GT(lm->clock.elapsed, 3.0f * still) << "each wipe buys the time the first screen took to fill";
}

TEST_F(Bot, AtMiddlingAimTheSplatsLeaveMostOfTheViewClear) {
    Play(0, {.accuracy = 0.6f});
    const AutoplayBot& bot = h.Find<AutoplayBot>();
    // Bounds the typical view and the bad moments separately: the median cover stays under a
    // quarter, and the 95th percentile lies between a tenth and a half.
    EXPECT_LT(bot.CoverQuantile(0.5f), 0.25f);
    EXPECT_LT(bot.CoverQuantile(0.95f), 0.5f);
    EXPECT_GT(bot.CoverQuantile(0.95f), 0.1f) << "the eggs still come";
    EXPECT_GT(lm->score.wipes, 0) << "and the wipe is what clears them";
    EXPECT_TRUE(lm->crateState.ammoCrateDeployed) << "the crate still comes";
    const std::string line = bot.ResultJson();
    EXPECT_NE(line.find("\"coverMedian\":"), std::string::npos) << line;
    EXPECT_NE(line.find("\"coverP95\":"), std::string::npos) << line;
}

struct LengthRow {
    int level;
    float minSeconds, maxSeconds;
};

class LevelLength : public Bot, public ::testing::WithParamInterface<LengthRow> {};

TEST_P(LevelLength, AGoodPlayerFinishesALevelInAFewMinutes) {
    const LengthRow row = GetParam();
    Play(row.level, {.accuracy = 0.8f});
    EXPECT_GE(lm->clock.elapsed, row.minSeconds);
    EXPECT_LE(lm->clock.elapsed, row.maxSeconds);
}

// Level 0 must last from 90 to 180 seconds. The lower bound of 0 for level 14 leaves only its
// upper limit of 240 in force.
INSTANTIATE_TEST_SUITE_P(Levels, LevelLength, ::testing::Values(LengthRow{0, 90, 180}, LengthRow{14, 0, 240}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.level); });

}  // namespace
}  // namespace game::testing
