// The calls the manager makes into scene controllers and actors. Each controller's header
// belongs to its own subsystem; while one is not part of the build yet, the call it would
// carry does nothing (and says so once in development builds).
#include "engine/audio/Clips.h"
#include "engine/core/Debug.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/i18n/Lang.h"

#if __has_include("game/actors/Enemy.h")
#include "game/actors/Enemy.h"
// Defined only when the header was found, so the functions below can use the full Enemy type;
// without it they never touch the pointer and take their fallback branch.
#define COOPSHOT_HAS_ENEMY 1
#endif
#if __has_include("game/level/LevelManager.h")
#include "game/level/LevelManager.h"
#define COOPSHOT_HAS_LEVEL 1
#endif
#if __has_include("game/multiplayer/MultiplayerLevelManager.h")
#include "game/multiplayer/MultiplayerLevelManager.h"
#define COOPSHOT_HAS_MATCH 1
#endif
#if __has_include("game/ui/MenuController.h")
#include "game/ui/MenuController.h"
#define COOPSHOT_HAS_MENU 1
#endif

namespace game {

namespace {
void Unavailable(const char* what) { engine::Debug::DevLog(std::string(what) + ": that scene is not built in"); }
}  // namespace

std::pair<float, float> GameManager::GetBoundsForEnemyInCurrentLevel(const Enemy* enemy) const {
#ifdef COOPSHOT_HAS_ENEMY
    // A null enemy gives the same zero band as a build without Enemy, so callers can get an empty
    // range.
    if (!enemy) return {0.0f, 0.0f};
    return GetBoundsForCurrentLevel(enemy->flies);
#else
    (void)enemy;
    return {0.0f, 0.0f};
#endif
}

void GameManager::PlayChickenSoundEffect(const Enemy* enemy) {
#ifdef COOPSHOT_HAS_ENEMY
    // The pitch goes as a pointer so that null can mean "no enemy": the callee then draws a random
    // pitch from 0.6 to 1.4.
    PlayChickenSoundEffectAtPitch(enemy ? &enemy->audioPitch : nullptr);
#else
    (void)enemy;
    PlayChickenSoundEffectAtPitch(nullptr);
#endif
}

void GameManager::PlayChickenHitSoundEffect(const Enemy* enemy) {
#ifdef COOPSHOT_HAS_ENEMY
    PlayChickenHitSoundEffectAtPitch(enemy ? &enemy->audioPitch : nullptr);
#else
    (void)enemy;
    PlayChickenHitSoundEffectAtPitch(nullptr);
#endif
}

// The `multiplayer` flag decides which controller is asked, never both. A controller that is
// absent, or whose clip is null, leads to the default clip.
const engine::AudioClip* GameManager::EnemyDeadClip() const {
    const engine::AudioClip* clip = nullptr;
#ifdef COOPSHOT_HAS_MATCH
    if (multiplayer && multiplayerManager) clip = multiplayerManager->enemyDead;
#endif
#ifdef COOPSHOT_HAS_LEVEL
    if (!multiplayer && levelManager) clip = levelManager->enemyDead;
#endif
    // Chickens also die outside level play (the intro cartoon, the completed scene).
    return clip ? clip : engine::Clips::Find("chicken_death");
}

// False also when no match controller is held, so it does not prove that a match is running.
bool GameManager::IsMultiplayerGameOver() const {
#ifdef COOPSHOT_HAS_MATCH
    return multiplayerManager && multiplayerManager->gameOver;
#else
    return false;
#endif
}

void GameManager::BeginMultiplayerGame() {
#ifdef COOPSHOT_HAS_MATCH
    if (multiplayerManager) multiplayerManager->BeginGame();
#else
    Unavailable("BeginMultiplayerGame");
#endif
}

void GameManager::ExitMultiplayer() {
#ifdef COOPSHOT_HAS_MATCH
    if (multiplayerManager) multiplayerManager->BackToMenu();
#else
    Unavailable("ExitMultiplayer");
#endif
    // Cleared after BackToMenu, which therefore still runs with the flag set, and cleared even
    // when no match controller is held.
    multiplayer = false;
}

// Works through the main menu controller, so without one the call does nothing.
void GameManager::StartGame() {
#ifdef COOPSHOT_HAS_MENU
    if (mainMenu) mainMenu->LoadSinglePlayer();
#else
    Unavailable("StartGame");
#endif
}

void GameManager::GameDataLoadedCheck() {
    // `gameData` must already be set. A matching check value counts as a successful load and goes
    // straight to single play.
    if (gameData->safetyCheck == kSafetyCheck) {
        StartGame();
        return;
    }
    // The error message needs the menu to show it; a failed check in another scene is only logged.
    if (currentScene == "MainMenu") {
#ifdef COOPSHOT_HAS_MENU
        if (mainMenu) mainMenu->ShowErrorMessage(GetString("settings_msg_loaderror"));
#else
        Unavailable("GameDataLoadedCheck");
#endif
        return;
    }
    engine::Debug::DevLog("How did we get here? (GameDataLoadedCheck)");
}

}  // namespace game
