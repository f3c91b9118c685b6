#pragma once
// The one component that lives for the whole run. It sits on the persistent game manager
// object (built by AddGameManager) beside the auto-save component, the achievement controller
// and the game-services bridge, and every other component reaches it through `instance`.
//
// It holds the settings and progress store, the level records and egg boundaries, which level
// or match is being played, the controller registered by the current scene (through which raw
// input and other scenes' requests reach that scene), the per-play flags and weapons shared
// with the crosshair and the input dispatcher, the shot and chicken sound state and the
// string table.
//
// Where the operations are defined (all in game/core):
//   GameManager.cpp            life cycle, scene registration, levels, settings and save hooks
//   GameManagerForwarders.cpp  the calls into the registered scene controllers
//   GameManagerInput.cpp       controller kinds, controller events, the mouse switch
//   GameManagerScoring.cpp     egg rating and unlocking
//   GameManagerSound.cpp       weapon and chicken sounds
//   GameManagerLanguage.cpp    InitLanguage, ChangeLanguage
//   GameManagerSafeArea.cpp    fitting rectangles into the safe area
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/ControlTypes.h"
#include "game/core/EnemyTraits.h"
#include "game/core/SceneControllers.h"
#include "game/i18n/Translate.h"

namespace engine {
class AudioSource;
class Player;
struct AudioClip;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class GameData;
class Lang;
class Level;
class Weapon;
class SaveLoadAndroid;
class AchievementController;
class AchievementLedger;
class AchievementGooglePlay;

class GameManager final : public engine::ComponentOf<GameManager>, public TextSource {
public:
    using TargetingType = game::TargetingType;
    using JoystickType = game::JoystickType;

    static constexpr int kLevelCount = 15;
    /// Every valid save buffer and every new GameData carries this.
    static constexpr int kSafetyCheck = 351673;

    /// The single instance; null until the first manager object has been created.
    static GameManager* instance;

    GameManager();
    ~GameManager() override;

    // ---- Controllers registered by scenes; each reads as none once its scene is gone ----
    ControllerRef<MainMenuControls> mainMenu;
    ControllerRef<LevelSelectControls> levelSelect;
    ControllerRef<SinglePlayerControls> levelManager;
    ControllerRef<MatchControls> multiplayerManager;
    ControllerRef<SettingsControls> settings;
    ControllerRef<CreditsControls> credits;

    // ---- Companions on the same object ----
    /// Taken when the object wakes.
    SaveLoadAndroid* saveLoad = nullptr;
    /// Set by the builder that adds them (game/setup): the achievement services are built on
    /// this manager, which knows them only through the ledger.
    AchievementController* achievementsController = nullptr;
    AchievementGooglePlay* achievementPlatform = nullptr;
    AchievementLedger* achievementLedger = nullptr;

    /// Name the current scene's controller registered under; empty from each scene load until
    /// the new scene registers (scenes without a controller leave it empty).
    std::string currentScene;
    /// Settings and progress; never null (shared only by an engine copy of the manager).
    std::shared_ptr<GameData> gameData;
    /// Single-player level chosen in level select (0-based index into `levels`).
    int level = 0;
    bool multiplayer = false;
    /// Level played by a two-player match.
    int multiplayerLevel = 1;

    // ---- Settings the settings screen wants applied (ApplySettingsToGameData) ----
    bool settingsChanged = false;
    float tempSettingMusicVolume = 1.0f;
    float tempSettingSoundFxVolume = 1.0f;
    float tempSettingCrosshairsSensitivity = 3.0f;
    /// The targeting slider's value; truncated to an integer when applied.
    float tempSettingTargeting = 0.0f;
    /// Set by a page of the settings (Controls, Display & Access) as it goes back: the row of
    /// its button, which the settings screen highlights as it opens and then clears (0, the
    /// music row, when it opens from anywhere else).
    int settingsOpenRow = 0;
    /// Targeting types offered on this platform (resources/platform.json).
    std::vector<TargetingType> targetingTypes;
    TargetingType targetingTypeP1 = TargetingType::None;
    TargetingType targetingTypeP2 = TargetingType::None;

    // ---- Per-play state owned by the level play controllers ----
    bool gamePlayInProgress = false;
    bool gamePaused = false;
    bool weaponHasAmmoP1 = false;
    bool weaponHasAmmoP2 = false;
    bool weaponIsAutomaticP1 = false;
    bool weaponIsAutomaticP2 = false;
    /// Level time (seconds since the scene loaded) of each player's last shot.
    float lastShotTimeP1 = 0.0f;
    float lastShotTimeP2 = 0.0f;
    Weapon* currentWeaponP1 = nullptr;
    Weapon* currentWeaponP2 = nullptr;
    /// Weapon indices a restarted level opens its weapon choice with, in the order chosen.
    std::vector<int> weaponsForRetry;

    /// Score needed for 1, 2 and 3 eggs, per level number.
    std::array<std::array<int, 3>, kLevelCount> levelScoreBoundaries;
    /// The level records, in level order (components on this object).
    std::vector<Level*> levels;

    // ---- Language ----
    std::string languageFilename = "languages";
    std::string defaultLanguage = "English";
    std::shared_ptr<Lang> LanguageManager;
    std::string currentLang;

    // ---- Sound ----
    /// Effect source for chicken and menu sounds.
    engine::AudioSource* secondaryAudio = nullptr;
    /// Menu selection-change tick.
    const engine::AudioClip* buttonChange = nullptr;
    /// Name of the automatic-weapon clip now looping; empty when none.
    std::string audioClipName;
    /// Game time at which that loop stops.
    float stopTime = 0.0f;
    std::vector<const engine::AudioClip*> chickenHits;

    // ---- Input ----
    /// Input-mapping player 0, which the single-player screens read; null without input.
    engine::Player* player = nullptr;
    JoystickType p1Joystick = JoystickType::Unknown;
    JoystickType p2Joystick = JoystickType::Unknown;
    float lastButtonSoundEffect = 0.0f;
    float lastSwipeAction = 0.0f;
    engine::Rect LastSafeArea{0, 0, 0, 0};

    // ---- Engine callbacks ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Game in progress and levels ----
    void SetLevel(int newLevel);
    /// true: also picks a random match level that is never one of the last two.
    void EnableMultiplayer(bool mPlayer);
    bool IsMultiplayerGame() const { return multiplayer; }
    bool IsMultiplayerGameOver() const;
    void BeginMultiplayerGame();
    void ExitMultiplayer();
    /// The record of the level being played (match level during a match); null if out of range.
    Level* currentLevel() const;
    /// Of currentLevel() when lNum < 0, else of levels[lNum]; "" when there is no such level.
    std::string GetLevelName(int lNum) const;
    std::string GetLevelTitle(int lNum) const;
    std::string GetLevelBackground() const;
    /// The height band (fractions of screen height) of the enemy's kind in the current level.
    std::pair<float, float> GetBoundsForEnemyInCurrentLevel(const EnemyTraits* enemy) const;
    /// The same, by whether the enemy flies.
    std::pair<float, float> GetBoundsForCurrentLevel(bool flies) const;

    /// Scene registration: each registering controller calls this when its scene starts. The
    /// name decides which controller field takes `script` (any other name, the bonus game's
    /// included, only changes currentScene).
    void SetNewScene(const std::string& sceneName, engine::Component* script);

    // ---- Save-layer hooks and settings ----
    GameData& SaveNewGame();
    void LoadedData(GameData data);
    GameData& SaveData() { return *gameData; }
    void GameDataLoadedCheck();
    void ApplySettingsToGameData();
    void StartGame();
    /// Sets the music volume of the audio source on `go` (if any) from the stored setting.
    void SceneSetup(engine::GameObject* go);

    // ---- Scoring and unlocking ----
    int GetLevelScore(int lvl) const;
    int GetLevelScoreInEggs(int lvl) const;
    /// Eggs (0..3) that `score` earns on `lvl`; 0 for a level out of range.
    int EggsForScore(int score, int lvl) const;
    int ScoreNeededForEggCountAtLevel(int eggs, int lvl) const;
    /// Stores the best score and posts it to the level's leaderboard.
    void SetLevelScore(int lvl, int score);
    /// The first level without an egg; -1 when every level has one.
    int LastUnlockedLevel() const;
    /// Level 0 always; level L once level L - 1 has an egg.
    bool IsLevelUnlocked(int lvl) const;
    bool IsFinalLevel() const;
    bool IsWeaponUnlocked(const Weapon* w) const;

    // ---- Weapon and chicken sounds ----
    void PlayWeaponSoundEffect(const Weapon& weapon, engine::AudioSource& audioSource);
    /// Seconds early an automatic weapon's next shot may come and still count as on time.
    static constexpr float kShotDueSlack = 1e-4f;
    engine::Routine WaitToStopSoundEffect(engine::AudioSource& audioSource);
    /// The death sound at the enemy's pitch (random pitch without an enemy).
    void PlayChickenSoundEffect(const EnemyTraits* enemy);
    void PlayChickenHitSoundEffect(const EnemyTraits* enemy);
    /// The same two with the pitch given directly (none: random in [0.6, 1.4]).
    void PlayChickenSoundEffectAtPitch(const float* pitch);
    void PlayChickenHitSoundEffectAtPitch(const float* pitch);
    /// The death clip of the level controller in charge (the match's during a match).
    const engine::AudioClip* EnemyDeadClip() const;

    // ---- Language ----
    void InitLanguage();
    void ChangeLanguage(const std::string& newLanguage);
    /// The current language's text for `key` ("####" when missing).
    std::string GetString(const std::string& key) const override;
    Lang& lang() const { return *LanguageManager; }

    // ---- Forwarders into the registered controllers (each does nothing without one) ----
    void LevelFire(bool rapidFire, int playerNumber);
    void LevelHitAmmoCrate(int playerNumber);
    void WeaponButtonHighlighted(engine::GameObject& button);
    void LevelPause();
    void LevelChangeWeapon(int playerNumber);
    void LevelLeftStickMovement(int playerNumber, float x, float y);
    void LevelDebugPressed(const std::string& function);
    void SettingsChangeSlider(bool increase);
    void SettingsChangeHighlight(bool moveDown);
    void SettingsMoveCrosshairs(float x, float y);
    void SettingsBackToMenu();
    void MainMenuBackButton();
    void MainMenuDirectionPressed(engine::Vector2 direction);
    void MainMenuItemSelected(engine::GameObject* item);
    void LevelSelectScroll(bool scrollForward);
    void LevelSelectPressed(bool force);
    void LevelSelectDirectionPressed(engine::Vector2 direction);
    void LevelSelectBackToMenu();
    void CreditsExit();

    // ---- Controllers and the mouse ----
    void EnableMouse();
    void DisableMouse();
    /// The controller kind of an input-mapping player (by index; -1: no player).
    JoystickType GetControllerTypeForPlayer(int playerIndex) const;
    void ReassignControllers(bool toAllPlayers);
    void UseThisControllerForGameplay();
    void ChooseControllerForSinglePlayerGameplay();
    void CheckControllersConnected();
    void DebugInputMapping();
    void OnControllerConnected(const std::string& name, int controllerId, const std::string& controllerType);
    void OnControllerDisconnected(const std::string& name, int controllerId, const std::string& controllerType);
    void OnControllerPreDisconnect(const std::string& name, int controllerId, const std::string& controllerType);
    /// Called from Awake and OnDestroy; defined with the handlers above.
    void SubscribeControllerEvents();
    void UnsubscribeControllerEvents();

    // ---- Safe area ----
    engine::Rect GetSafeArea() const;
    void ApplySafeAreaToRectTransform(engine::Rect r, engine::RectTransform& rectTransform);
    void ApplySafeAreaScalingToRect(engine::GameObject* go);

private:
    /// Whether this copy stands down for an existing manager (a scene loaded again).
    bool duplicate_ = false;
    /// Subscription to scene loads, which clear currentScene.
    int sceneChanging_ = 0;
    /// The routine that ends the automatic-weapon loop now sounding (0: none).
    int stopRoutine_ = 0;
};

}  // namespace game

// Most users of the manager also use its store.
#include "game/core/GameData.h"
