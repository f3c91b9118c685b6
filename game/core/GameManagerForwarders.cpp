// The game manager's forwarders: raw keys, buttons and other scenes reach the controller
// registered for the current scene through these. A controller whose scene has gone reads as
// none, so each of them does nothing then.
#include "engine/audio/Clips.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"

namespace game {

// ---- Level play: the single-player level, or the match while one is registered ----

namespace {
LevelPlayControls* LevelInCharge(const GameManager& gm) {
    if (gm.multiplayer && gm.multiplayerManager) return gm.multiplayerManager.get();
    if (!gm.multiplayer && gm.levelManager) return gm.levelManager.get();
    return nullptr;
}
}  // namespace

void GameManager::LevelPause() {
    if (multiplayerManager)
        multiplayerManager->PauseGame();
    else if (levelManager)
        levelManager->PauseGame();
}

void GameManager::LevelChangeWeapon(int playerNumber) {
    if (LevelPlayControls* play = LevelInCharge(*this)) play->NextWeapon(multiplayer ? playerNumber : 0);
}

void GameManager::LevelLeftStickMovement(int playerNumber, float x, float y) {
    if (LevelPlayControls* play = LevelInCharge(*this))
        play->SetCrosshairDeltas(multiplayer ? (playerNumber == 1 ? 1 : 2) : 0, x, y);
}

void GameManager::LevelDebugPressed(const std::string& function) {
    if (!levelManager) return;
    if (function == "game_over")
        levelManager->GameOver();
    else if (function == "egg")
        levelManager->DebugEggAward();
}

void GameManager::LevelFire(bool rapidFire, int playerNumber) {
    if (gamePaused) return;
    engine::Debug::DevLog(std::string("LevelFire called... Rapidfire: ") + (rapidFire ? "True" : "False"));
    const Weapon* weapon = playerNumber == 2 ? currentWeaponP2 : currentWeaponP1;
    float& lastShot = playerNumber == 2 ? lastShotTimeP2 : lastShotTimeP1;
    const float now = engine::Time::timeSinceLevelLoad();
    if (rapidFire) {
        // A weapon without a rate of fire cannot repeat; with one, never sooner than 60 / rpm.
        if (!weapon || weapon->rpm <= 0) return;
        // A shot due within a tenth of a millisecond is due: the frame clock's rounding would
        // otherwise push it to the next frame and slow the weapon below its rate.
        if (now + kShotDueSlack < lastShot + 60.0f / static_cast<float>(weapon->rpm)) return;
    }
    lastShot = now;
    // Player 0 is single play; players 1 and 2 belong to a match.
    LevelPlayControls* play = playerNumber == 0 ? static_cast<LevelPlayControls*>(levelManager.get())
                                                : static_cast<LevelPlayControls*>(multiplayerManager.get());
    if (play) play->FireButtonPressed(play->CrosshairPosition(playerNumber), playerNumber);
}

void GameManager::LevelHitAmmoCrate(int playerNumber) {
    if (LevelPlayControls* play = LevelInCharge(*this)) play->HitAmmoCrate(playerNumber);
}

void GameManager::WeaponButtonHighlighted(engine::GameObject& button) {
    if (levelManager) levelManager->WeaponHighlighted(button);
}

const engine::AudioClip* GameManager::EnemyDeadClip() const {
    const LevelPlayControls* play = LevelInCharge(*this);
    const engine::AudioClip* clip = play ? play->EnemyDeadClip() : nullptr;
    // Chickens also die outside level play (the intro cartoon, the completed scene).
    return clip ? clip : engine::Clips::Find("chicken_death");
}

// ---- The two-player match ----

bool GameManager::IsMultiplayerGameOver() const { return multiplayerManager && multiplayerManager->IsGameOver(); }

void GameManager::BeginMultiplayerGame() {
    if (multiplayerManager) multiplayerManager->BeginGame();
}

void GameManager::ExitMultiplayer() {
    if (multiplayerManager) multiplayerManager->BackToMenu();
    multiplayer = false;
}

// ---- Menus ----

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
    if (levelSelect) levelSelect->Scroll(scrollForward);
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
