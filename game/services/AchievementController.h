#pragma once
// Counts the events gameplay reports against the fifteen achievements, stores the counts,
// reports percentages and unlocks to the game services and passes best scores on to the
// leaderboards; a goal met for the first time shows the unlock notice. Lives on the persistent
// game manager object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/AchievementLedger.h"

namespace game {

class Achievement;
class AchievementGooglePlay;

class AchievementController final : public engine::ComponentOf<AchievementController>, public AchievementLedger {
public:
    /// The records in storage order (positions 0..14 are the storage indexes).
    std::vector<Achievement*> achievements;
    /// Titles whose unlock waits for the end of a level.
    std::vector<std::string> awardQueue;

    /// Counts `progress` events for `title`; a title without a record is ignored.
    void RecordProgress(const std::string& title, int progress, bool delayNotification);
    /// Unlocks every queued title, then empties the queue (end of a level).
    void ProcessAwardQueue();
    /// Reports 100 percent for `title`.
    void UnlockAchievement(const std::string& title);
    /// Position of the first record with that title, or -1.
    int AchievementIndexForTitle(const std::string& title) const;
    std::span<Achievement* const> Records() const override { return achievements; }
    /// Level 0 is the bonus game, level L + 1 is game level L.
    void RecordHighScore(std::int64_t score, int level) override;
    /// One leaderboard, or all of them without an identifier.
    void ShowLeaderboard(std::optional<std::string> leaderboardID);
    void ShowAchievements();

    /// Whole percent of the goal reached, truncated in 32-bit float; 100 once achieved.
    static unsigned PercentOf(const Achievement& a);

private:
    AchievementGooglePlay* Bridge() const;
    /// Tells the player of a goal just met: now, or with the unlocks at the end of the level.
    void Announce(const Achievement& a, bool delay);
    void Notice(const Achievement& a);

    std::vector<std::string> delayedNotices_;
};

}  // namespace game
