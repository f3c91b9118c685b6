/*
 * Keeps achievement progress and scores in SQL tables, behind a sign-in that is only a local flag.
 * The order is Activate, Authenticate, then reports: a report passes CanReport, goes to
 * StoreProgress or StoreScore, and its outcome reaches the caller through Finish. The queries ask
 * for no sign-in. The Show calls open nothing themselves but leave a request in request_. The
 * active client and the suspended flag are shared by all instances.
 */
#include "engine/services/GameServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/SqlTransaction.h"

namespace engine {
namespace {

GameServices* activeClient = nullptr;

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

GameServices::GameServices(Database& db) : db_(db), clock_(SystemSeconds) {}

// Only the active client clears the pointer, so destroying a replaced one leaves its successor
// active.
GameServices::~GameServices() {
    if (activeClient == this) activeClient = nullptr;
}

GameServices* GameServices::Active() { return activeClient; }

void GameServices::SetDebugLog(bool on) { debugLog_ = on; }

void GameServices::Activate() {
    activeClient = this;
    DebugLog("activated as the game's services back end");
}

// Takes effect at the next Authenticate; a player already signed in stays so until then.
void GameServices::SetOffline(bool offline) { offline_ = offline; }

void GameServices::SetClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(SystemSeconds); }

void GameServices::DebugLog(const std::string& line) const {
    if (debugLog_) Debug::Log("Game services: " + line);
}

void GameServices::Finish(const Completion& done, bool success) {
    if (done) done(success);
}

void GameServices::Authenticate(Completion done) {
    if (!IsActive()) {
        Debug::Warning("Game services: sign-in asked for before Activate(); the player stays signed out");
        Finish(done, false);
        return;
    }
    // Assigned either way, so signing in again while offline signs the player out.
    authenticated_ = !offline_;
    DebugLog(authenticated_ ? "local player signed in" : "sign-in failed: offline");
    Finish(done, authenticated_);
}

namespace {
// Kept apart from the instances, so suspending also covers a client made later.
bool reportsSuspended = false;
}  // namespace

void GameServices::SetSuspended(bool on) { reportsSuspended = on; }
bool GameServices::suspended() { return reportsSuspended; }

bool GameServices::CanReport(const char* what, const std::string& id) const {
    if (reportsSuspended) {
        DebugLog(fmt::format("{} for \"{}\" refused: a recorded run is playing", what, id));
        return false;
    }
    if (!authenticated_) {
        DebugLog(fmt::format("{} for \"{}\" refused: the player is not signed in", what, id));
        return false;
    }
    if (id.empty()) {
        Debug::Warning(fmt::format("Game services: {} without an identifier refused", what));
        return false;
    }
    // A closed database is opened in memory, so the report can still be stored for this run but
    // reaches no file.
    if (!db_.IsOpen()) db_.OpenInMemory();
    return true;
}

void GameServices::ReportProgress(const std::string& id, double percent, Completion done) {
    if (!CanReport("progress", id)) return Finish(done, false);
    // std::clamp passes NaN through, as its comparisons are false, so it has to be caught before.
    if (std::isnan(percent)) {
        Debug::Warning(fmt::format("Game services: progress for \"{}\" refused: the percentage is not a number", id));
        return Finish(done, false);
    }
    // 130 is stored as 100 and unlocks; -5 becomes 0. The log line below shows the percentage as
    // it was given.
    const bool stored = StoreProgress(id, std::clamp(percent, 0.0, 100.0));
    DebugLog(fmt::format("progress {} for \"{}\" {}", percent, id, stored ? "stored" : "not stored"));
    Finish(done, stored);
}

// Reports of 40 and then 25 leave 40. After 100 at time 1000, a report of 60 leaves 100, unlocked,
// time 1000: it brings 0 and null, which max and coalesce pass over.
bool GameServices::StoreProgress(const std::string& id, double percent) {
    // One statement: the highest percentage wins, and the first unlock time is never replaced.
    SqlStatement upsert = db_.Prepare(
        "INSERT INTO achievements(id, percent, unlocked, unlock_time) VALUES(?1, ?2, ?3, ?4)"
        " ON CONFLICT(id) DO UPDATE SET percent = max(percent, excluded.percent),"
        " unlocked = max(unlocked, excluded.unlocked), unlock_time = coalesce(unlock_time, excluded.unlock_time)");
    const bool unlocks = percent >= 100.0;
    upsert.BindText(1, id).BindDouble(2, percent).BindInt(3, unlocks ? 1 : 0);
    if (unlocks)
        upsert.BindInt(4, clock_());
    else
        upsert.BindNull(4);
    // Progress comes in during play, many times a level: it is not synced on its own (the
    // level's save at its end syncs it), so the frame never waits for the disk. An unlock is.
    const bool relaxed = !unlocks && db_.SetSyncEachCommit(false);
    const bool stored = upsert.Run();
    // Put back straight after the one statement, whether it was stored or not, so later commits
    // are synced again.
    if (relaxed) db_.SetSyncEachCommit(true);
    if (stored) return true;
    Debug::Warning(fmt::format("Game services: could not store progress for \"{}\": {}", id, db_.LastError()));
    return false;
}

void GameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) {
    if (!CanReport("score", leaderboardId)) return Finish(done, false);
    const bool stored = StoreScore(score, leaderboardId);
    DebugLog(fmt::format("score {} for \"{}\" {}", score, leaderboardId, stored ? "stored" : "not stored"));
    Finish(done, stored);
}

// The best score, the history row and the trim share one transaction: the commit comes only after
// all three have run, and a failure on the way returns before it.
bool GameServices::StoreScore(std::int64_t score, const std::string& leaderboardId) {
    const std::int64_t now = clock_();
    auto fail = [&] {
        Debug::Warning(
            fmt::format("Game services: could not store the score for \"{}\": {}", leaderboardId, db_.LastError()));
        return false;
    };
    SqlTransaction tx(db_);
    if (!tx.ok()) return fail();
    // SET expressions read the row as it was, so `time` follows only a better score.
    SqlStatement best = db_.Prepare(
        "INSERT INTO leaderboard_best(leaderboard, score, time) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(leaderboard) DO UPDATE SET score = max(score, excluded.score),"
        " time = CASE WHEN excluded.score > score THEN excluded.time ELSE time END");
    // A tie keeps the older time: 900 at 10, then 900 at 20, leaves 10, while 950 at 30 replaces
    // both score and time.
    if (!best.BindText(1, leaderboardId).BindInt(2, score).BindInt(3, now).Run()) return fail();
    // A score below the best is added here too.
    SqlStatement history = db_.Prepare("INSERT INTO score_history(leaderboard, score, time) VALUES(?1, ?2, ?3)");
    if (!history.BindText(1, leaderboardId).BindInt(2, score).BindInt(3, now).Run()) return fail();
    // OFFSET 500 picks the 501st newest row, and that row and older ones go. With 500 rows or
    // fewer the subquery is null, the comparison matches nothing and no row is deleted.
    SqlStatement trim = db_.Prepare(
        "DELETE FROM score_history WHERE leaderboard = ?1 AND id <= (SELECT id FROM score_history"
        " WHERE leaderboard = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)");
    if (!trim.BindText(1, leaderboardId).BindInt(2, kHistoryPerLeaderboard).Run()) return fail();
    if (!tx.Commit()) return fail();
    return true;
}

std::vector<AchievementStatus> GameServices::Achievements() const {
    std::vector<AchievementStatus> out;
    SqlStatement rows = db_.Prepare("SELECT id, percent, unlocked, unlock_time FROM achievements ORDER BY id");
    while (rows.Step() == SqlStatement::StepResult::Row) {
        AchievementStatus status;
        status.id = rows.ColumnText(0);
        status.percent = rows.ColumnDouble(1);
        status.unlocked = rows.ColumnInt(2) != 0;
        // Null means not unlocked, so unlockTime stays empty instead of reading as 0, which is a
        // valid time.
        if (rows.TypeOf(3) != SqlStatement::ColumnType::Null) status.unlockTime = rows.ColumnInt(3);
        out.push_back(std::move(status));
    }
    return out;
}

// Empty means no row was read, which callers can tell from a best score of 0.
std::optional<std::int64_t> GameServices::BestScore(const std::string& leaderboardId) const {
    SqlStatement row = db_.Prepare("SELECT score FROM leaderboard_best WHERE leaderboard = ?1");
    row.BindText(1, leaderboardId);
    if (row.Step() != SqlStatement::StepResult::Row) return std::nullopt;
    return row.ColumnInt(0);
}

std::vector<ScoreEntry> GameServices::History(const std::string& leaderboardId, int limit) const {
    std::vector<ScoreEntry> out;
    // SQLite takes a negative LIMIT as no limit at all, so zero and below are answered here.
    if (limit <= 0) return out;
    SqlStatement rows =
        db_.Prepare("SELECT score, time FROM score_history WHERE leaderboard = ?1 ORDER BY id DESC LIMIT ?2");
    rows.BindText(1, leaderboardId).BindInt(2, std::min(limit, kHistoryPerLeaderboard));
    while (rows.Step() == SqlStatement::StepResult::Row) out.push_back({rows.ColumnInt(0), rows.ColumnInt(1)});
    return out;
}

void GameServices::ShowAchievementsUI() {
    request_ = {ServicesScreen::Achievements, {}};
    DebugLog("achievement screen asked for");
}

void GameServices::ShowLeaderboardUI(std::optional<std::string> leaderboardId) {
    // Null and an empty id both lead to the screen of all leaderboards.
    if (leaderboardId && !leaderboardId->empty()) {
        request_ = {ServicesScreen::Leaderboard, std::move(*leaderboardId)};
        DebugLog("leaderboard screen asked for: " + request_.leaderboardId);
    } else {
        request_ = {ServicesScreen::AllLeaderboards, {}};
        DebugLog("all leaderboards asked for");
    }
}

}  // namespace engine
