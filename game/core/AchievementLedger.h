#pragma once
// What the game manager and the save data need of the achievement keeper on the manager's
// object: the records it keeps, and where best scores go. Declared here, at the bottom of the
// game, so the manager reaches the achievement services built on it without including them.
#include <cstdint>
#include <span>

namespace game {

class Achievement;

class AchievementLedger {
public:
    virtual ~AchievementLedger() = default;
    /// The records in storage order (positions 0..14 are the storage indexes).
    virtual std::span<Achievement* const> Records() const = 0;
    /// Level 0 is the bonus game, level L + 1 is game level L.
    virtual void RecordHighScore(std::int64_t score, int level) = 0;

protected:
    AchievementLedger() = default;
    AchievementLedger(const AchievementLedger&) = default;
    AchievementLedger& operator=(const AchievementLedger&) = default;
};

}  // namespace game
