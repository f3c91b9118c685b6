// Egg rating, best scores and level unlocking.
#include "game/core/AchievementLedger.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
bool InRange(int lvl) { return lvl >= 0 && lvl < GameManager::kLevelCount; }
}  // namespace

int GameManager::GetLevelScore(int lvl) const { return gameData->GetLevelScore(lvl); }

// Tests the highest boundary first, so the row must rise from left to right. Reaching a boundary
// exactly earns its egg: a score equal to row[1] gives 2.
int GameManager::EggsForScore(int score, int lvl) const {
    if (!InRange(lvl)) return 0;
    const auto& row = levelScoreBoundaries[lvl];
    if (score >= row[2]) return 3;
    if (score >= row[1]) return 2;
    if (score >= row[0]) return 1;
    return 0;
}

int GameManager::GetLevelScoreInEggs(int lvl) const { return EggsForScore(GetLevelScore(lvl), lvl); }

// The reverse lookup of EggsForScore: 1 to 3 eggs map to columns 0 to 2, and anything out of range
// gives 0.
int GameManager::ScoreNeededForEggCountAtLevel(int eggs, int lvl) const {
    if (!InRange(lvl) || eggs < 1 || eggs > 3) return 0;
    return levelScoreBoundaries[lvl][eggs - 1];
}

void GameManager::SetLevelScore(int lvl, int score) {
    gameData->SetLevelScore(lvl, score);
    // The ledger counts levels from one, so level 0 is recorded as 1.
    if (achievementLedger) achievementLedger->RecordHighScore(score, lvl + 1);
}

// Finds the first level still short of its one-egg score; -1 means none is.
int GameManager::LastUnlockedLevel() const {
    const int n = std::min<int>(kLevelCount, static_cast<int>(levels.size()));
    for (int l = 0; l < n; ++l)
        if (GetLevelScore(l) < levelScoreBoundaries[l][0]) return l;
    return -1;
}

bool GameManager::IsLevelUnlocked(int lvl) const {
    // The first level has no predecessor, so it must return before `lvl - 1` is used as an index.
    if (lvl == 0) return true;
    if (!InRange(lvl)) return false;
    return GetLevelScore(lvl - 1) >= levelScoreBoundaries[lvl - 1][0];
}

bool GameManager::IsFinalLevel() const { return level + 1 == kLevelCount; }

}  // namespace game
