// The game manager's forwarders into the main menu and the level select: raw keys reach the
// menu registered for the current scene through these.
#include "engine/ui/Carousel.h"
#include "game/core/GameManager.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/MenuController.h"

namespace game {

void GameManager::MainMenuBackButton() {
    if (mainMenu) mainMenu->KeyBack();
}

void GameManager::MainMenuDirectionPressed(engine::Vector2 direction) {
    if (mainMenu) mainMenu->KeyDirection(direction);
}

void GameManager::MainMenuItemSelected(engine::GameObject* item) {
    if (mainMenu) mainMenu->KeySelect(item);
}

void GameManager::LevelSelectScroll(bool scrollForward) {
    if (!levelSelect || !levelSelect->carousel) return;
    if (scrollForward)
        levelSelect->carousel->Next();
    else
        levelSelect->carousel->Previous();
}

void GameManager::LevelSelectPressed(bool force) {
    if (levelSelect) levelSelect->HandlerControllerActionPress(force);
}

void GameManager::LevelSelectDirectionPressed(engine::Vector2 direction) {
    if (levelSelect) levelSelect->HandleControllerDirection(direction);
}

void GameManager::LevelSelectBackToMenu() {
    if (levelSelect) levelSelect->BackToMenu();
}

}  // namespace game
