// The languages panel's choice: kept in the language, and on disk at once.
#include "game/core/GameManager.h"
#include "game/core/SaveLoadAndroid.h"

namespace game {

void GameManager::ChangeLanguage(const std::string& newLanguage) {
    // On disk now: a choice made just before the game is closed must survive a crash as well.
    if (language.Change(newLanguage) && saveLoad) saveLoad->PerformAutoSave();
}

}  // namespace game
