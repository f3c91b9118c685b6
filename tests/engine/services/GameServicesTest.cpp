/*
 * Runs GameServices on a real database file in a temporary directory and checks sign-in,
 * achievement progress, score history and screen requests. The fixture opens a PreferencesStore,
 * builds the services on its shared database, sets a fake clock and activates them; signing in is
 * left to the tests. SignIn, Progress and Score pass an Outcome callback and return what it was
 * told. Restart tests drop the services and then the store, and open the same file again, so what
 * they find afterwards was read from disk.
 */
#include "engine/services/GameServices.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Counts callback runs, so a test sees both the outcome and that it came exactly once,
// before the call returned.
struct Outcome {
    int calls = 0;
    bool success = false;
    // The callback writes through this, so the Outcome must stay in place and alive until the call
    // under test has run it.
    GameServices::Completion callback() {
        return [this](bool ok) {
            ++calls;
            success = ok;
        };
    }
};

class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed open is fatal here, and googletest then skips the test body, which would
        // otherwise run on null services.
        ASSERT_TRUE(store->Open(dir / "coopshot.db").ok);
        services = std::make_unique<GameServices>(store->SharedDatabase());
        // The clock reads now each time it is asked, so a test sets the time of its next report
        // just by assigning now.
        services->SetClock([this] { return now; });
        // Signing in needs this object to be the active client: the AnotherClientWasActivated case
        // below fails for want of it.
        services->Activate();
    }

    bool SignIn() {
        Outcome out;
        services->Authenticate(out.callback());
        // Checked while out still exists; a callback that ran later would write into a destroyed
        // local.
        EXPECT_EQ(out.calls, 1);
        return out.success;
    }
    bool Progress(const std::string& id, double percent) {
        Outcome out;
        services->ReportProgress(id, percent, out.callback());
        EXPECT_EQ(out.calls, 1);
        return out.success;
    }
    bool Score(std::int64_t score, const std::string& board) {
        Outcome out;
        services->ReportScore(score, board, out.callback());
        EXPECT_EQ(out.calls, 1);
        return out.success;
    }
    // Gives a copy of the stored achievement, or nullopt when nothing was recorded under the id,
    // which is how tests tell no record from zero percent.
    std::optional<AchievementStatus> Find(const std::string& id) const {
        for (const auto& a : services->Achievements()) {
            if (a.id == id) return a;
        }
        return std::nullopt;
    }

    // Members are destroyed from the bottom up: the services before the store whose database they
    // were given, and the store before the directory that holds its file.
    TempDir dir;
    std::unique_ptr<PreferencesStore> store = std::make_unique<PreferencesStore>();
    std::unique_ptr<GameServices> services;
    std::int64_t now = 1'700'000'000;
};

// The reports are sent in order, and percent and unlocked are what must be stored after the last
// one.
struct ProgressCase {
    const char* name;
    std::vector<double> reports;
    double percent;
    bool unlocked;
    // Googletest finds this by argument lookup and prints the case name in failures in place of
    // the raw bytes of the struct.
    friend void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }
};
class ProgressReports : public GameServicesTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressReports, KeepTheHighestPercentageClamped) {
    ASSERT_TRUE(SignIn());
    // A report that changes nothing still succeeds: with {66, 33} the second call answers true and
    // 66 stays stored.
    for (double p : GetParam().reports) EXPECT_TRUE(Progress("achievement_eggcellent", p));
    auto a = Find("achievement_eggcellent");
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->percent, GetParam().percent);
    EXPECT_EQ(a->unlocked, GetParam().unlocked);
    // The unlock time is present exactly when the achievement is unlocked, so 99.9 leaves it empty
    // and 250, clamped to 100, sets it.
    EXPECT_EQ(a->unlockTime.has_value(), GetParam().unlocked);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressReports,
                         ::testing::Values(ProgressCase{"LowerLaterReportIsIgnored", {66, 33}, 66, false},
                                           ProgressCase{"HigherLaterReportWins", {33, 66}, 66, false},
                                           ProgressCase{"JustBelowFullStaysLocked", {99.9}, 99.9, false},
                                           ProgressCase{"FullUnlocks", {33, 100}, 100, true},
                                           ProgressCase{"UnlockSurvivesALowerReport", {100, 20}, 100, true},
                                           ProgressCase{"AboveFullIsClampedAndUnlocks", {250}, 100, true},
                                           ProgressCase{"NegativeIsClampedToZero", {-5}, 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameServicesTest, UnlockTimeIsTheFirstUnlockAndSurvivesARestart) {
    ASSERT_TRUE(SignIn());
    now = 1000;
    ASSERT_TRUE(Progress("achievement_the_poacher", 100));
    now = 2000;
    // A second full report at time 2000 succeeds but must not move the unlock time from 1000.
    ASSERT_TRUE(Progress("achievement_the_poacher", 100));

    // The services go first because they were built on the old store's database.
    services.reset();
    store = std::make_unique<PreferencesStore>();
    ASSERT_TRUE(store->Open(dir / "coopshot.db").ok);
    services = std::make_unique<GameServices>(store->SharedDatabase());
    // These new services are neither activated nor signed in, so reading stored achievements needs
    // neither.
    auto a = Find("achievement_the_poacher");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->unlocked);
    EXPECT_EQ(a->unlockTime, 1000);
}

TEST_F(GameServicesTest, BestScoreIsKeptAndEveryScoreJoinsTheHistory) {
    ASSERT_TRUE(SignIn());
    // Pairs of score and time. The best score, 800, comes twice, and the second post must still
    // get its own history entry.
    const std::vector<std::pair<std::int64_t, std::int64_t>> posts = {{500, 10}, {300, 20}, {800, 30}, {800, 40}};
    for (auto [score, time] : posts) {
        now = time;
        EXPECT_TRUE(Score(score, "leaderboard_the_beach"));
    }
    // The largest 64-bit value would be rounded if a score passed through a double on its way to
    // or from the database.
    EXPECT_TRUE(Score(std::numeric_limits<std::int64_t>::max(), "leaderboard_bonus_game"));

    EXPECT_EQ(services->BestScore("leaderboard_the_beach"), 800);
    EXPECT_EQ(services->BestScore("leaderboard_bonus_game"), std::numeric_limits<std::int64_t>::max());
    // A board without scores gives nullopt, not 0, since 0 can be a real score.
    EXPECT_EQ(services->BestScore("leaderboard_the_desert"), std::nullopt);
    auto history = services->History("leaderboard_the_beach", 10);
    ASSERT_EQ(history.size(), 4u);
    // History is newest first, not best first: the entries are 800 at 40, 800 at 30, 300 at 20 and
    // 500 at 10.
    EXPECT_EQ(history[0].score, 800);
    EXPECT_EQ(history[0].time, 40);
    EXPECT_EQ(history[2].score, 300);
    EXPECT_EQ(history[3].time, 10);
    // The second argument is an upper limit on the entries returned, and a limit of 0 gives an
    // empty list.
    EXPECT_EQ(services->History("leaderboard_the_beach", 2).size(), 2u);
    EXPECT_TRUE(services->History("leaderboard_the_beach", 0).empty());
}

TEST_F(GameServicesTest, ServicesDataSharesTheSaveFileWithoutTouchingPreferences) {
    ASSERT_TRUE(SignIn());
    store->SetInt("Level0Score", 20000);
    ASSERT_TRUE(Score(20000, "leaderboard_plain_crazy"));  // written at once, without Save
    ASSERT_TRUE(Progress("achievement_are_you_yolking", 100));
    ASSERT_TRUE(store->Save());
    // Level0Score is in the file by now. Deleting all preferences and saving again must remove it
    // there, yet leave the score and the achievement stored beside it.
    store->DeleteAll();
    ASSERT_TRUE(store->Save());

    services.reset();
    store = std::make_unique<PreferencesStore>();
    ASSERT_TRUE(store->Open(dir / "coopshot.db").ok);
    services = std::make_unique<GameServices>(store->SharedDatabase());
    EXPECT_FALSE(store->HasKey("Level0Score"));
    EXPECT_EQ(services->BestScore("leaderboard_plain_crazy"), 20000);
    EXPECT_TRUE(Find("achievement_are_you_yolking"));
}

// However the player came to be signed out, reports fail and leave no trace.
struct SignedOutCase {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. The database is
    // passed so that a case can build a second client on the same data.
    void (*arrange)(GameServices& services, Database& db);
    friend void PrintTo(const SignedOutCase& c, std::ostream* os) { *os << c.name; }
};
class SignedOut : public GameServicesTest, public ::testing::WithParamInterface<SignedOutCase> {};

TEST_P(SignedOut, ReportsFailAndStoreNothing) {
    // Messages logged while the case is arranged are dropped. The sink outlives this call, so it
    // is taken off again before the checks.
    Debug::SetSink([](Debug::Level, const std::string&) {});
    GetParam().arrange(*services, store->SharedDatabase());
    Debug::SetSink(nullptr);
    EXPECT_FALSE(services->IsAuthenticated());
    // Progress and Score also check that the callback ran once, so a refused report still has to
    // answer its caller.
    EXPECT_FALSE(Progress("achievement_eggcellent", 100));
    EXPECT_FALSE(Score(1234, "leaderboard_the_clouds"));
    EXPECT_TRUE(services->Achievements().empty());
    EXPECT_EQ(services->BestScore("leaderboard_the_clouds"), std::nullopt);
    EXPECT_TRUE(services->History("leaderboard_the_clouds", 10).empty());
    // The screens can still be asked for.
    services->ShowAchievementsUI();
    EXPECT_EQ(services->RequestedScreen().screen, ServicesScreen::Achievements);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignedOut,
                         ::testing::Values(SignedOutCase{"NeverSignedIn", [](GameServices&, Database&) {}},
                                           SignedOutCase{"OfflineSignIn",
                                                         [](GameServices& s, Database&) {
                                                             s.SetOffline(true);
                                                             s.Authenticate(nullptr);
                                                         }},
                                           SignedOutCase{"AnotherClientWasActivated",
                                                         [](GameServices& s, Database& db) {
                                                             // The second client is destroyed when the lambda
                                                             // returns, but its activation still counts: s cannot
                                                             // sign in afterwards.
                                                             GameServices other(db);
                                                             other.Activate();
                                                             s.Authenticate(nullptr);
                                                         }}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameServicesTest, OfflineSignInFailsOnceAndALaterOnlineSignInWorks) {
    services->SetOffline(true);
    Outcome out;
    services->Authenticate(out.callback());
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.success);
    EXPECT_FALSE(services->IsAuthenticated());
    // The failed attempt leaves nothing behind that blocks the same object from signing in once it
    // is back online.
    services->SetOffline(false);
    EXPECT_TRUE(SignIn());
    EXPECT_TRUE(services->IsAuthenticated());
}

TEST_F(GameServicesTest, HistoryKeepsOnlyTheNewestEntries) {
    PreferencesStore memoryOnly;  // never opened: a quick in-memory database
    GameServices local(memoryOnly.SharedDatabase());
    local.Activate();
    local.Authenticate(nullptr);
    // Ten posts more than are kept. Scores run from 0 upwards, so 0 to 9 are dropped, 10 becomes
    // the oldest entry and posts - 1 the newest.
    const int posts = GameServices::kHistoryPerLeaderboard + 10;
    for (int i = 0; i < posts; ++i) local.ReportScore(i, "leaderboard_the_castle", nullptr);
    auto history = local.History("leaderboard_the_castle", 100000);
    ASSERT_EQ(history.size(), static_cast<std::size_t>(GameServices::kHistoryPerLeaderboard));
    EXPECT_EQ(history.front().score, posts - 1);
    EXPECT_EQ(history.back().score, 10);
    EXPECT_EQ(local.BestScore("leaderboard_the_castle"), posts - 1);
}

TEST_F(GameServicesTest, ScreenRequestsNameTheScreen) {
    // No id asks for the list of all boards and an id for that one board. A request stays readable
    // until a later one replaces it or ClearRequest resets it, and none of this needs a sign-in.
    services->ShowLeaderboardUI(std::nullopt);
    EXPECT_EQ(services->RequestedScreen().screen, ServicesScreen::AllLeaderboards);
    services->ShowLeaderboardUI("leaderboard_the_riverbank");
    EXPECT_EQ(services->RequestedScreen().screen, ServicesScreen::Leaderboard);
    EXPECT_EQ(services->RequestedScreen().leaderboardId, "leaderboard_the_riverbank");
    services->ClearRequest();
    EXPECT_EQ(services->RequestedScreen().screen, ServicesScreen::None);
}

TEST_F(GameServicesTest, NotANumberPercentageIsRefused) {
    ASSERT_TRUE(SignIn());
    Debug::SetSink([](Debug::Level, const std::string&) {});
    // NaN compares false with every number, so clamping to 0 to 100 cannot be relied on to catch
    // it. The refusal must also leave no achievement record.
    EXPECT_FALSE(Progress("achievement_eggcellent", std::numeric_limits<double>::quiet_NaN()));
    Debug::SetSink(nullptr);
    EXPECT_TRUE(services->Achievements().empty());
}

// Progress counted during play is committed at once (another copy of the game sees it, and a
// kill loses none of it) without a sync of its own; the connection is back to syncing every
// commit afterwards, so the level's save that follows is lasting, and takes the progress with it.
TEST_F(GameServicesTest, ProgressIsCommittedAtOnceAndTheNextSaveIsSyncedAgain) {
    ASSERT_TRUE(SignIn());
    // Each value is higher than the one before, so every round has something to write, and the
    // last one also unlocks.
    for (double percent : {10.0, 20.0, 100.0}) {
        ASSERT_TRUE(Progress("a", percent));
        // SQLite keeps this setting per connection, so it must be asked on the store's own
        // connection and not on the second one opened below.
        SqlStatement sync = store->SharedDatabase().Prepare("PRAGMA synchronous");
        ASSERT_EQ(sync.Step(), SqlStatement::StepResult::Row);
        EXPECT_EQ(sync.ColumnInt(0), 2) << "FULL after progress " << percent;
        // A second connection sees only committed data, so finding the row here proves that the
        // report left no transaction open.
        PreferencesStore other;
        ASSERT_TRUE(other.Open(dir / "coopshot.db").ok);
        SqlStatement row = other.SharedDatabase().Prepare("SELECT percent FROM achievements WHERE id = 'a'");
        ASSERT_EQ(row.Step(), SqlStatement::StepResult::Row);
        EXPECT_DOUBLE_EQ(row.ColumnDouble(0), percent);
    }
}

}  // namespace
}  // namespace engine
