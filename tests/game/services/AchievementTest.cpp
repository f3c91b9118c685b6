/*
 * Drives the achievement controller inside a running game core and checks what reaches the
 * services client: percentages, unlocks, leaderboard scores and requests for a screen. Progress
 * goes in by title through RecordProgress, which updates the controller's own record. The outcome
 * is then read back from the bridge's log lines or from what the client holds. Restart() stands
 * for a new run, in which saved counts are read from the store again. The signed-out fixture sends
 * progress and scores the same way, but there the client must stay empty.
 */
#include <gtest/gtest.h>

#include "engine/services/GameServices.h"
#include "game/core/Achievement.h"
#include "game/core/GPGSIds.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementGooglePlay.h"
#include "game/services/AchievementsOf.h"
#include "tests/game/core/GameCoreFixture.h"

namespace game {
namespace {

class Achievements : public testing::GameCoreTest {
protected:
    // Looked up through gm() on each call instead of being kept, so tests can go on using it after
    // Restart().
    AchievementController& controller() { return *AchievementsOf(gm()); }
    engine::GameServices& client() { return AchievementPlatformOf(gm())->Client(); }
    // The title must be one the controller knows, because its index goes straight into the list.
    Achievement& Record(const std::string& title) {
        return *controller().achievements[controller().AchievementIndexForTitle(title)];
    }
    /// Percentages the bridge sent for `id`, in order (from its log lines).
    std::vector<std::string> Sent(const std::string& id) const {
        std::vector<std::string> out;
        // The percentage is the text between this prefix and the next space: "Record progress of
        // 33 for abc" gives "33" for the id "abc".
        const std::string prefix = "Record progress of ";
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0 && l.find(" for " + id) != std::string::npos)
                out.push_back(l.substr(prefix.size(), l.find(' ', prefix.size()) - prefix.size()));
        return out;
    }
    // Gives -1 when the client holds no entry for the id, which keeps "never reported" apart from
    // 0 percent.
    double Percent(const std::string& id) {
        for (const auto& a : client().Achievements())
            if (a.id == id) return a.percent;
        return -1;
    }
};

TEST_F(Achievements, SignedInAtStart) { EXPECT_TRUE(AchievementPlatformOf(gm())->IsSignedIn()); }

TEST_F(Achievements, GoalOfThreeSendsThirdsThenTheUnlockOncePerRun) {
    Achievement& a = Record("enemy_bunker");
    a.goal = 3;
    const std::string id = a.googlePlayId;
    for (int i = 0; i < 4; ++i) controller().RecordProgress("enemy_bunker", 1, false);
    // Percentages are whole and rounded down: 1 of 3 is 33, 2 of 3 is 66. The fourth call sends
    // nothing, since the unlock has already gone out.
    EXPECT_EQ(Sent(id), (std::vector<std::string>{"33", "66", "100"}));
    EXPECT_EQ(Percent(id), 100.0);
    EXPECT_EQ(a.progress, 4);  // counting goes on past the goal

    gm().saveLoad->PerformAutoSave();  // the end of a level saves
    Restart();
    lines.clear();
    // The goal was changed only on the earlier run's record, so it is set again on the new one.
    Record("enemy_bunker").goal = 3;
    EXPECT_EQ(Record("enemy_bunker").progress, 4);  // read back from the store at start-up
    controller().RecordProgress("enemy_bunker", 1, false);
    controller().RecordProgress("enemy_bunker", 1, false);
    // Two calls, one report: the first progress of a new run sends the unlock again, with the
    // stored count already past the goal, and the second is held back.
    EXPECT_EQ(Sent(id), (std::vector<std::string>{"100"}));
}

TEST_F(Achievements, GoalOfOneUnlocksAtOnceWithoutAPartialReport) {
    controller().RecordProgress("level1", 1, false);
    EXPECT_EQ(Sent(Record("level1").googlePlayId), (std::vector<std::string>{"100"}));
}

TEST_F(Achievements, GoalOfZeroCountsAsMetAndNeverDivides) {
    Achievement& a = Record("marksmen");
    a.goal = 0;
    controller().RecordProgress("marksmen", 1, false);
    EXPECT_TRUE(a.achieved);
    EXPECT_EQ(Sent(a.googlePlayId), (std::vector<std::string>{"100"}));
    a.goal = -2;
    a.progress = -5;
    a.achieved = false;
    // Plain division would make -5 of -2 into 250 percent; a goal that isn't positive counts as
    // met and gives exactly 100.
    EXPECT_EQ(AchievementController::PercentOf(a), 100u);
}

TEST_F(Achievements, DelayedUnlocksWaitForTheEndOfTheLevel) {
    // With the third argument true, the unlock waits in awardQueue and nothing is sent until
    // ProcessAwardQueue() empties it.
    controller().RecordProgress("flame", 1, true);
    controller().RecordProgress("alien", 1, true);
    EXPECT_TRUE(Sent(Record("flame").googlePlayId).empty());
    EXPECT_EQ(controller().awardQueue.size(), 2u);
    controller().ProcessAwardQueue();
    EXPECT_TRUE(controller().awardQueue.empty());
    EXPECT_EQ(Percent(Record("flame").googlePlayId), 100.0);
    EXPECT_EQ(Percent(Record("alien").googlePlayId), 100.0);
}

TEST_F(Achievements, UnknownTitleChangesNothing) {
    // Differs from the real title "enemy_basic" only in its capitals, so this also pins the lookup
    // as case-sensitive.
    controller().RecordProgress("Enemy_Basic", 1, false);
    for (const Achievement* a : controller().achievements) EXPECT_EQ(a->progress, 0);
    EXPECT_TRUE(client().Achievements().empty());
}

TEST_F(Achievements, LevelScoresReachTheirOwnLeaderboard) {
    // SetLevelScore counts levels from 0, while board 0 in RecordHighScore is the bonus game.
    gm().SetLevelScore(14, 51000);
    gm().SetLevelScore(0, 16000);
    EXPECT_EQ(client().BestScore("leaderboard_the_riverbank"), 51000);
    EXPECT_EQ(client().BestScore("leaderboard_plain_crazy"), 16000);
    // A score of zero or less must leave the board with no best score at all, not with a best of
    // 0.
    controller().RecordHighScore(0, 0);
    controller().RecordHighScore(-3, 0);
    EXPECT_FALSE(client().BestScore(GPGSIds::leaderboard_bonus_game).has_value());
    controller().RecordHighScore(900, 0);
    EXPECT_EQ(client().BestScore(GPGSIds::leaderboard_bonus_game), 900);
    controller().RecordHighScore(5, 16);  // no such leaderboard: dropped, no crash
}

class SignedOut : public Achievements {
protected:
    void SetUp() override {
        Achievements::SetUp();
        // Sign-in happens at start-up, so the option has to be set before Restart() for the new
        // run to be signed out.
        LaunchOptions::current().offline = true;
        Restart();
    }
};

TEST_F(SignedOut, NothingReachesTheClientButScreensStillOpen) {
    EXPECT_FALSE(AchievementPlatformOf(gm())->IsSignedIn());
    controller().RecordProgress("enemy_basic", 1, false);
    controller().RecordProgress("level1", 1, false);
    gm().SetLevelScore(3, 40000);
    EXPECT_TRUE(client().Achievements().empty());
    EXPECT_FALSE(client().BestScore("leaderboard_to_the_castle").has_value());
    EXPECT_TRUE(Logged("User not authenticated. Cannot report achievement progress."));
    EXPECT_TRUE(Logged("User not authenticated. Cannot report score."));
    EXPECT_EQ(gm().GetLevelScore(3), 40000);  // the game keeps its own counts
    controller().ShowAchievements();
    EXPECT_EQ(client().RequestedScreen().screen, engine::ServicesScreen::Achievements);
    controller().ShowLeaderboard(std::nullopt);
    EXPECT_EQ(client().RequestedScreen().screen, engine::ServicesScreen::AllLeaderboards);
}

}  // namespace
}  // namespace game
