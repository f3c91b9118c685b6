/*
 * Rates scores against a table of three rising thresholds per level, and derives from it and the
 * saved scores which levels are open. Nothing about unlocking is stored: a level opens as soon as
 * the score of the one before it reaches the first threshold. The table has a fixed length while
 * the records are added at run time, so each is checked against its own bound.
 */
#include "game/core/Progress.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/AchievementLedger.h"
#include "game/core/GameData.h"

namespace game {

namespace {
bool InRange(int lvl) { return lvl >= 0 && lvl < Progress::kLevelCount; }
}  // namespace

Progress::Progress() {
    for (auto& row : eggScores_) row = {15000, 35000, 75000};
}

void Progress::DrawMatchLevel() {
    // With 15 records last is 12, so indices 13 and 14 are never drawn; with three or fewer only
    // level 0 can be.
    const int last = std::max(0, levelCount() - 3);
    matchLevel_ = engine::Random::Range(0, last + 1);
}

Level* Progress::LevelAt(int lvl) const {
    return lvl >= 0 && lvl < levelCount() ? levels_[static_cast<std::size_t>(lvl)] : nullptr;
}

int Progress::EggsForScore(int score, int lvl) const {
    if (!InRange(lvl)) return 0;
    const auto& row = eggScores_[static_cast<std::size_t>(lvl)];
    // Tested from the highest threshold down: 40000 misses 75000, passes 35000 and earns 2.
    if (score >= row[2]) return 3;
    if (score >= row[1]) return 2;
    if (score >= row[0]) return 1;
    return 0;
}

int Progress::ScoreNeededForEggs(int eggs, int lvl) const {
    if (!InRange(lvl) || eggs < 1 || eggs > 3) return 0;
    return eggScores_[static_cast<std::size_t>(lvl)][static_cast<std::size_t>(eggs - 1)];
}

int Progress::LastUnlockedLevel(const GameData& data) const {
    const int n = std::min(kLevelCount, levelCount());
    for (int l = 0; l < n; ++l)
        if (data.GetLevelScore(l) < ScoreNeededForEggs(1, l)) return l;
    return -1;
}

bool Progress::IsLevelUnlocked(int lvl, const GameData& data) const {
    if (lvl == 0) return true;
    if (!InRange(lvl)) return false;
    return data.GetLevelScore(lvl - 1) >= ScoreNeededForEggs(1, lvl - 1);
}

void Progress::StoreLevelScore(GameData& data, AchievementLedger* ledger, int lvl, int score) {
    data.SetLevelScore(lvl, score);
    // Levels count from 0 here and from 1 in the ledger.
    if (ledger) ledger->RecordHighScore(score, lvl + 1);
}

void Progress::Restore(const Choice& c) {
    level_ = c.level;
    matchLevel_ = c.matchLevel;
    weaponsForRetry_ = c.weaponsForRetry;
}

}  // namespace game
