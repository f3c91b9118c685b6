#include "game/core/GameManager.h"

#include <cmath>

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
    for (auto& row : levelScoreBoundaries) row = {15000, 35000, 75000};
}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
    ClearTextSource(this);
}

void GameManager::Awake() {
    if (instance && instance != this) {
        // A scene holding a manager was loaded again: the first manager stays in charge.
        duplicate_ = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    SetTextSource(this);
    engine::Object::DontDestroyOnLoad(gameObject());
    // Until the next scene's controller registers, no input may be routed by the old name.
    sceneChanging_ = engine::SceneManager::sceneChanging().Subscribe([this](const std::string&) { currentScene.clear(); });
    SubscribeControllerEvents();
    player = engine::InputMapper::Instance().GetPlayer(0);
    InitLanguage();
    saveLoad = gameObject().GetComponent<SaveLoadAndroid>();
    targetingTypes = GameConfig::OfferedTargetingTypes();
    // Stored achievement progress must be in the records before the first event of the run.
    gameData->PopulateAchievementData();
    // The player's vibration switch holds from the first scene on.
    PlayerOptions::ApplyVibration();
}

void GameManager::Start() {
    if (duplicate_) return;
    currentScene = engine::SceneManager::activeSceneName();
    engine::Debug::DevLog("Current scene is " + currentScene);
}

void GameManager::OnDestroy() {
    if (duplicate_) return;
    if (engine::SceneManager::current()) engine::SceneManager::sceneChanging().Unsubscribe(sceneChanging_);
    UnsubscribeControllerEvents();
    if (instance == this) instance = nullptr;
    ClearTextSource(this);
}

// ---- Game in progress and levels ----

void GameManager::SetLevel(int newLevel) { level = newLevel; }

void GameManager::EnableMultiplayer(bool mPlayer) {
    multiplayer = mPlayer;
    if (!mPlayer) return;
    // The last two levels are kept out of matches.
    const int last = std::max(0, static_cast<int>(levels.size()) - 3);
    multiplayerLevel = engine::Random::Range(0, last + 1);
}

Level* GameManager::currentLevel() const {
    const int n = multiplayer ? multiplayerLevel : level;
    if (n < 0 || n >= static_cast<int>(levels.size())) return nullptr;
    return levels[n];
}

namespace {
const Level* LevelAt(const GameManager& gm, int lNum) {
    if (lNum < 0) return gm.currentLevel();
    if (lNum >= static_cast<int>(gm.levels.size())) return nullptr;
    return gm.levels[lNum];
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

// ---- Scene registration ----

void GameManager::SetNewScene(const std::string& sceneName, engine::Component* script) {
    currentScene = sceneName;
    if (sceneName == "Credits") {
        credits.Reset(script);
    } else if (sceneName == "LevelManager") {
        levelManager.Reset(script);
        multiplayerManager.Clear();
    } else if (sceneName == "Multiplayer") {
        multiplayerManager.Reset(script);
        levelManager.Clear();
    } else if (sceneName == "Settings") {
        settings.Reset(script);
    } else if (sceneName == "LevelSelect") {
        levelSelect.Reset(script);
    } else if (sceneName == "MainMenu") {
        mainMenu.Reset(script);
    }
}

// ---- Save-layer hooks and settings ----

GameData& GameManager::SaveNewGame() {
    gameData = std::make_shared<GameData>();
    if (settingsChanged) {
        settingsChanged = false;
        ApplySettingsToGameData();
    }
    return *gameData;
}

void GameManager::LoadedData(GameData data) {
    gameData = std::make_shared<GameData>(std::move(data));
    if (settingsChanged) {
        settingsChanged = false;
        ApplySettingsToGameData();
        if (saveLoad) saveLoad->PerformAutoSave();
    }
    if (secondaryAudio) secondaryAudio->SetVolume(gameData->GetSoundFXVolume());
}

void GameManager::ApplySettingsToGameData() {
    gameData->SetMusicVolume(tempSettingMusicVolume);
    gameData->SetSoundFXVolume(tempSettingSoundFxVolume);
    // The slider value sits between whole steps while it moves; a conversion of a NaN or a
    // huge value would be undefined, so those count as the first choice.
    const float t = std::trunc(tempSettingTargeting);
    gameData->SetTargetingType(std::isfinite(t) && std::fabs(t) < 1e9f ? static_cast<int>(t) : 0);
    gameData->SetSensitivity(tempSettingCrosshairsSensitivity);
}

void GameManager::SceneSetup(engine::GameObject* go) {
    if (!go) return;
    if (auto* source = go->GetComponent<engine::AudioSource>()) source->SetVolume(gameData->GetMusicVolume());
}

std::pair<float, float> GameManager::GetBoundsForEnemyInCurrentLevel(const EnemyTraits* enemy) const {
    if (!enemy) return {0.0f, 0.0f};
    return GetBoundsForCurrentLevel(enemy->flies);
}

void GameManager::StartGame() {
    if (mainMenu) mainMenu->LoadSinglePlayer();
}

void GameManager::GameDataLoadedCheck() {
    if (gameData->safetyCheck == kSafetyCheck) {
        StartGame();
        return;
    }
    if (currentScene == "MainMenu") {
        if (mainMenu) mainMenu->ShowErrorMessage(GetString("settings_msg_loaderror"));
        return;
    }
    engine::Debug::DevLog("How did we get here? (GameDataLoadedCheck)");
}

// ---- Weapons ----

bool GameManager::IsWeaponUnlocked(const Weapon* w) const { return w != nullptr; }

}  // namespace game
