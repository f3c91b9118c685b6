// The game manager's forwarders into the settings and credits screens: the raw key dispatcher
// reaches those screens through these while they are the current scene.
#include "game/core/GameManager.h"
#include "game/ui/Credits.h"
#include "game/ui/Settings.h"

namespace game {

void GameManager::SettingsChangeSlider(bool increase) {
    if (settings) settings->ChangeSlider(increase);
}

void GameManager::SettingsChangeHighlight(bool moveDown) {
    if (settings) settings->ChangeHighlight(moveDown);
}

void GameManager::SettingsMoveCrosshairs(float x, float y) {
    if (settings) settings->MoveCrosshairs(x, y);
}

void GameManager::SettingsBackToMenu() {
    if (settings) settings->BackToMenu();
}

void GameManager::CreditsExit() {
    if (credits) credits->BackToMenu();
}

}  // namespace game
