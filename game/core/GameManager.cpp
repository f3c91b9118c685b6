/*
 * Keeps the one game manager that stays alive across scenes and hands most work to its parts: the
 * router reaches the controllers, progress picks levels, and gameData holds scores and settings.
 * Awake claims the static instance, subscribes to scene changes and then loads stored progress;
 * OnDestroy undoes those links. Save-layer calls replace gameData as a whole, after which pending
 * settings are laid over the new object.
 */
#include "game/core/GameManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputMapper.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Level.h"
#include "game/core/PlayerOptions.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/i18n/Lang.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager::GameManager() : gameData(std::make_shared<GameData>()) {
    engine::PreferencesStore::KeepLargerFor(&GameData::OnlyGoesUp);
}

// The router is bound again to the copy's own session and multiplayer flag, so that it does not go
// on using those of the manager it was copied from.
std::unique_ptr<engine::Component> GameManager::Clone() const {
    auto copy = std::make_unique<GameManager>(*this);
    copy->router.Bind(copy->session, copy->multiplayer);
    return copy;
}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
    ClearTextSource(this);
}

void GameManager::Awake() {
    if (instance && instance != this) {
        // A scene holding a manager was loaded again: the first manager stays in charge.
        duplicate_ = true;
        // Returning here leaves the duplicate without subscriptions; duplicate_ makes Start and
        // OnDestroy skip it too.
        engine::Object::Destroy(gameObject());
        return;
    }
    // Must come before PopulateAchievementData below, which finds the achievement records through
    // this pointer and would fill nothing while it is null.
    instance = this;
    SetTextSource(this);
    engine::Object::DontDestroyOnLoad(gameObject());
    // Until the next scene's controller registers, no input may reach the old one, and no play
    // outlives its scene.
    sceneChanging_ = engine::SceneManager::sceneChanging().Subscribe([this](const std::string&) {
        router.SceneChanging();
        session.Clear();
    });
    controllers.Subscribe();
    player = engine::InputMapper::Instance().GetPlayer(0);
    language.Init();
    saveLoad = gameObject().GetComponent<SaveLoadAndroid>();
    // GameData::GetTargetingType reads this list: with fewer than two entries it answers Touch,
    // whatever choice is stored.
    aiming.offered = GameConfig::OfferedTargetingTypes();
    // Stored achievement progress must be in the records before the first event of the run.
    gameData->PopulateAchievementData();
    // The player's vibration switch holds from the first scene on.
    PlayerOptions::ApplyVibration();
}

void GameManager::Start() {
    if (duplicate_) return;
    engine::Debug::DevLog("Current scene is " + engine::SceneManager::activeSceneName());
}

void GameManager::OnDestroy() {
    if (duplicate_) return;
    // The handler captures this manager, so it must not stay subscribed after the manager is gone.
    if (engine::SceneManager::current()) engine::SceneManager::sceneChanging().Unsubscribe(sceneChanging_);
    controllers.Unsubscribe();
    if (instance == this) instance = nullptr;
    ClearTextSource(this);
}

// ---- Game in progress and levels ----

void GameManager::ExitMultiplayer() {
    // The match goes back to the menu while the flag is still set, so currentLevel() keeps
    // answering for the match until BackToMenu returns.
    if (MatchControls* match = router.Match()) match->BackToMenu();
    multiplayer = false;
}

void GameManager::EnableMultiplayer(bool mPlayer) {
    multiplayer = mPlayer;
    if (!mPlayer) return;
    progress.DrawMatchLevel();
}

Level* GameManager::currentLevel() const { return progress.Playing(multiplayer); }

namespace {
// A negative number means the level now being played: -1 gives currentLevel(), 0 asks progress for
// level 0. The result may be null, which the callers turn into an empty string.
const Level* LevelAt(const GameManager& gm, int lNum) {
    return lNum < 0 ? gm.currentLevel() : gm.progress.LevelAt(lNum);
}
}  // namespace

std::string GameManager::GetLevelName(int lNum) const {
    const Level* l = LevelAt(*this, lNum);
    return l ? l->levelName : std::string();
}

std::string GameManager::GetLevelTitle(int lNum) const {
    const Level* l = LevelAt(*this, lNum);
    return l ? l->levelKey : std::string();
}

std::string GameManager::GetLevelBackground() const {
    const Level* l = currentLevel();
    return l ? l->bgSpriteName : std::string();
}

std::pair<float, float> GameManager::GetBoundsForCurrentLevel(bool flies) const {
    const Level* l = currentLevel();
    if (!l) return {0.0f, 0.0f};
    return flies ? std::pair{l->flyingEnemyMin, l->flyingEnemyMax} : std::pair{l->walkingEnemyMin, l->walkingEnemyMax};
}

// ---- Save-layer hooks and settings ----

GameData& GameManager::SaveNewGame() {
    // The new object is in preferences mode, so it reads the same stored keys as before: scores
    // already in the store are not reset.
    gameData = std::make_shared<GameData>();
    settingsDraft.ApplyPending(*gameData);
    return *gameData;
}

void GameManager::LoadedData(GameData data) {
    gameData = std::make_shared<GameData>(std::move(data));
    // ApplyPending stands first so that it runs even without a save layer; the autosave follows
    // only when it returns true.
    if (settingsDraft.ApplyPending(*gameData) && saveLoad) saveLoad->PerformAutoSave();
    if (secondaryAudio) secondaryAudio->SetVolume(gameData->GetSoundFXVolume());
}

void GameManager::ApplySettingsToGameData() { settingsDraft.ApplyTo(*gameData); }

void GameManager::SceneSetup(engine::GameObject* go) {
    if (!go) return;
    if (auto* source = go->GetComponent<engine::AudioSource>()) source->SetVolume(gameData->GetMusicVolume());
}

std::pair<float, float> GameManager::GetBoundsForEnemyInCurrentLevel(const EnemyTraits* enemy) const {
    if (!enemy) return {0.0f, 0.0f};
    return GetBoundsForCurrentLevel(enemy->flies);
}

void GameManager::StartGame() {
    if (MainMenuControls* menu = router.MainMenu()) menu->LoadSinglePlayer();
}

// ReadFromBuffer accepts any safety word, so a loaded buffer is judged here, before play starts.
// On a mismatch the player sees a message only if the main menu is live; otherwise just a log line
// is written.
void GameManager::GameDataLoadedCheck() {
    if (gameData->safetyCheck == kSafetyCheck) {
        StartGame();
        return;
    }
    if (router.Live() == LiveController::MainMenu) {
        if (MainMenuControls* menu = router.MainMenu()) menu->ShowErrorMessage(GetString("settings_msg_loaderror"));
        return;
    }
    engine::Debug::DevLog("How did we get here? (GameDataLoadedCheck)");
}

// ---- Weapons ----

bool GameManager::IsWeaponUnlocked(const Weapon* w) const { return w != nullptr; }

}  // namespace game
