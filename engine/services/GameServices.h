#pragma once
// The local game-services client: signs the player in on this machine and keeps achievement
// progress and leaderboard scores in the game's save file (tables of their own beside the
// preferences). Every report is written at once, in its own transaction.
//
// Completion callbacks run synchronously, exactly once, before the call returns; a null
// callback is allowed. Single-threaded: use it from the game thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AchievementStatus.h"
#include "engine/services/ScoreEntry.h"
#include "engine/services/ScreenRequest.h"

namespace engine {

class Database;

class GameServices final {
public:
    using Completion = std::function<void(bool success)>;
    using Clock = std::function<std::int64_t()>;  // unix seconds

    /// History kept per leaderboard; older entries are dropped as new ones arrive.
    static constexpr int kHistoryPerLeaderboard = 500;

    /// Borrows `db` (normally PreferencesStore::SharedDatabase()), which must outlive this client.
    explicit GameServices(Database& db);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    /// Lines about sign-in, reports and screens go to the log while on.
    void SetDebugLog(bool on);
    /// Makes this client the game's services back end; sign-in needs it.
    void Activate();
    bool IsActive() const { return Active() == this; }
    /// The activated client, or null.
    static GameServices* Active();

    /// With offline on, sign-in fails, as it would without a connection.
    void SetOffline(bool offline);
    /// While suspended, every client refuses reports (a recorded run is playing: nothing of it
    /// may reach an achievement or a leaderboard).
    static void SetSuspended(bool on);
    static bool suspended();
    /// Signs the local player in; `done` gets the outcome.
    void Authenticate(Completion done);
    bool IsAuthenticated() const { return authenticated_; }

    /// Keeps the highest percentage per achievement (clamped to 0..100); 100 unlocks it and
    /// records the time of the first unlock. Fails, storing nothing, while signed out.
    void ReportProgress(const std::string& id, double percent, Completion done);
    /// Keeps the best (highest) score per leaderboard and adds the score to its history.
    /// Fails, storing nothing, while signed out.
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done);

    /// Every achievement reported so far, by identifier.
    std::vector<AchievementStatus> Achievements() const;
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
    /// Up to `limit` posted scores of a leaderboard, newest first.
    std::vector<ScoreEntry> History(const std::string& leaderboardId, int limit) const;

    /// Ask for the achievement screen, or for one leaderboard (all of them without an id).
    /// Allowed while signed out: the screen itself says what there is to see.
    void ShowAchievementsUI();
    void ShowLeaderboardUI(std::optional<std::string> leaderboardId);
    const ScreenRequest& RequestedScreen() const { return request_; }
    void ClearRequest() { request_ = {}; }

    /// Tests fix the time stamps; the default is the system clock.
    void SetClock(Clock clock);

private:
    bool CanReport(const char* what, const std::string& id) const;
    bool StoreProgress(const std::string& id, double percent);
    bool StoreScore(std::int64_t score, const std::string& leaderboardId);
    void DebugLog(const std::string& line) const;
    static void Finish(const Completion& done, bool success);

    Database& db_;
    Clock clock_;
    bool debugLog_ = false;
    bool offline_ = false;
    bool authenticated_ = false;
    ScreenRequest request_;
};

}  // namespace engine
