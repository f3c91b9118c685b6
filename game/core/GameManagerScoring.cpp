// Best scores and their eggs, by the progress's rules.
#include "game/core/GameData.h"
#include "game/core/GameManager.h"

namespace game {

int GameManager::GetLevelScore(int lvl) const { return gameData->GetLevelScore(lvl); }

int GameManager::GetLevelScoreInEggs(int lvl) const { return progress.EggsForScore(GetLevelScore(lvl), lvl); }

void GameManager::SetLevelScore(int lvl, int score) {
    Progress::StoreLevelScore(*gameData, achievementLedger, lvl, score);
}

}  // namespace game
