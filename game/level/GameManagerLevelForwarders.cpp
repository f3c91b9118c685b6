// The game manager's level-play entry points: fire requests from buttons and keys (with the
// automatic-fire rate limit), crate hits and weapon-button highlights, routed to the level
// controller registered for the current scene.
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/level/LevelManager.h"

namespace game {

void GameManager::LevelFire(bool rapidFire, int playerNumber) {
    if (gamePaused) return;
    engine::Debug::DevLog(std::string("LevelFire called... Rapidfire: ") + (rapidFire ? "True" : "False"));
    const Weapon* weapon = playerNumber == 2 ? currentWeaponP2 : currentWeaponP1;
    float& lastShot = playerNumber == 2 ? lastShotTimeP2 : lastShotTimeP1;
    const float now = engine::Time::timeSinceLevelLoad();
    if (rapidFire) {
        // A weapon without a rate of fire cannot repeat; with one, never sooner than 60 / rpm.
        if (!weapon || weapon->rpm <= 0) return;
        if (now < lastShot + 60.0f / static_cast<float>(weapon->rpm)) return;
    }
    lastShot = now;
    // Players 1 and 2 belong to the two-player match, whose controller routes its own shots.
    if (playerNumber != 0 || !levelManager) return;
    if (CameraMovement* cm = levelManager->cameraMovement) levelManager->FireButtonPressed(cm->GetCrosshairPos());
}

void GameManager::LevelHitAmmoCrate(int playerNumber) {
    if (!multiplayer && levelManager) levelManager->HitAmmoCrate(playerNumber);
}

void GameManager::WeaponButtonHighlighted(engine::GameObject& button) {
    if (levelManager) levelManager->WeaponHighlighted(button);
}

}  // namespace game
