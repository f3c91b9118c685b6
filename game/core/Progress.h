#pragma once
// The player's way through the levels: which level (and which match level) is being played, the
// weapons a retried level opens with, the level records and the scores that earn their eggs.
// It rates a score in eggs, says which levels are open, and keeps a level's best result.
#include <array>
#include <utility>
#include <vector>

namespace game {

class AchievementLedger;
class GameData;
class Level;

class Progress {
public:
    static constexpr int kLevelCount = 15;

    Progress();

    // ---- What is being played ----
    /// The single-player level chosen in level select (0-based).
    int level() const { return level_; }
    void SetLevel(int level) { level_ = level; }
    /// The level a two-player match plays.
    int matchLevel() const { return matchLevel_; }
    void SetMatchLevel(int level) { matchLevel_ = level; }
    /// Draws the level of a new match at random; the last two levels are kept out of matches.
    void DrawMatchLevel();
    /// Weapon indices a restarted level opens its weapon choice with, in the order chosen.
    const std::vector<int>& weaponsForRetry() const { return weaponsForRetry_; }
    void KeepWeaponsForRetry(std::vector<int> weapons) { weaponsForRetry_ = std::move(weapons); }
    /// The retry's weapons, handed over once: a play after it opens with none chosen.
    std::vector<int> TakeWeaponsForRetry() { return std::exchange(weaponsForRetry_, {}); }

    // ---- The level records ----
    /// Adds the record of the next level (the records are kept in level order).
    void AddLevel(Level& record) { levels_.push_back(&record); }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    const std::vector<Level*>& levels() const { return levels_; }
    /// The record of level `lvl`; null when there is no such level.
    Level* LevelAt(int lvl) const;
    /// The record of the level being played: the match's during a match; null if out of range.
    Level* Playing(bool match) const { return LevelAt(match ? matchLevel_ : level_); }

    // ---- Egg rating ----
    /// Eggs (0..3) that `score` earns on `lvl`; 0 for a level out of range.
    int EggsForScore(int score, int lvl) const;
    /// The score that earns `eggs` (1..3) on `lvl`; 0 out of range.
    int ScoreNeededForEggs(int eggs, int lvl) const;

    // ---- Unlocking, by the best scores kept in `data` ----
    /// The first level without an egg; -1 when every level has one.
    int LastUnlockedLevel(const GameData& data) const;
    /// Level 0 always; level L once level L - 1 has an egg.
    bool IsLevelUnlocked(int lvl, const GameData& data) const;
    /// The level chosen is the campaign's last.
    bool IsFinalLevel() const { return level_ + 1 == kLevelCount; }

    // ---- A level's result ----
    /// Stores `score` as the best of `lvl` in `data` and posts it to the level's leaderboard.
    static void StoreLevelScore(GameData& data, AchievementLedger* ledger, int lvl, int score);

    /// What a replay changes while it plays, to be put back after.
    struct Choice {
        int level = 0;
        int matchLevel = 1;
        std::vector<int> weaponsForRetry;
    };
    Choice choice() const { return {level_, matchLevel_, weaponsForRetry_}; }
    void Restore(const Choice& c);

private:
    int level_ = 0;
    int matchLevel_ = 1;
    std::vector<int> weaponsForRetry_;
    /// Score needed for 1, 2 and 3 eggs, per level number.
    std::array<std::array<int, 3>, kLevelCount> eggScores_;
    /// The level records, in level order (components on the manager's object).
    std::vector<Level*> levels_;
};

}  // namespace game
