#pragma once
// The one component that lives for the whole run. It sits on the persistent game manager
// object (built by AddGameManager) beside the auto-save component, the achievement controller
// and the game-services bridge, and every other component reaches it through `instance`.
//
// It holds the settings and progress store, whether a match is being played and the settings of
// the aiming, and owns the parts that do the rest of its jobs:
//   progress       the level and match being played, the level records and egg rating (Progress)
//   language       the string table and the language it is in (LanguageChoice)
//   controllers    each player's controller kind, the controller events, the mouse (Controllers)
//   router         the controller registered by the current scene (SceneRouter)
//   session        the play in progress, shared with the crosshairs and the input (PlaySession)
//   settingsDraft  settings the settings screen wants stored (SettingsDraft)
//   chickenSounds  the chicken clucks and cries (ChickenSounds)
// The achievement services on the same object are found through game/services; panels fit
// themselves into the safe area with game/core/SafeAreaFit.
//
// Where the operations are defined (all in game/core):
//   GameManager.cpp            life cycle, levels, settings and save hooks
//   GameManagerScoring.cpp     best scores and their eggs
//   GameManagerSound.cpp       weapon and chicken sounds
//   GameManagerLanguage.cpp    ChangeLanguage (which also saves)
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/AimChoice.h"
#include "game/core/ChickenSounds.h"
#include "game/core/ControlTypes.h"
#include "game/core/Controllers.h"
#include "game/core/EnemyTraits.h"
#include "game/core/LanguageChoice.h"
#include "game/core/PlaySession.h"
#include "game/core/Progress.h"
#include "game/core/SceneRouter.h"
#include "game/core/SettingsDraft.h"
#include "game/i18n/Translate.h"

namespace engine {
class AudioSource;
class Player;
struct AudioClip;
class GameObject;
}  // namespace engine

namespace game {

class GameData;
class Level;
class Weapon;
class SaveLoadAndroid;
class AchievementLedger;

class GameManager final : public engine::ComponentOf<GameManager>, public TextSource {
public:
    using TargetingType = game::TargetingType;
    using JoystickType = game::JoystickType;

    static constexpr int kLevelCount = Progress::kLevelCount;
    /// Every valid save buffer and every new GameData carries this.
    static constexpr int kSafetyCheck = 351673;

    /// The single instance; null until the first manager object has been created.
    static GameManager* instance;

    GameManager();
    ~GameManager() override;
    /// A copy's router routes by the copy's own session.
    std::unique_ptr<engine::Component> Clone() const override;

    // ---- The parts that do its jobs ----
    /// The level and match being played, the retry's weapons, the level records and egg rating.
    Progress progress;
    PlaySession session;
    SceneRouter router{session, multiplayer};
    SettingsDraft settingsDraft;
    ChickenSounds chickenSounds;

    // ---- Companions on the same object ----
    /// Taken when the object wakes.
    SaveLoadAndroid* saveLoad = nullptr;
    /// Set by the builder that adds it (game/setup): the achievement services are built on this
    /// manager, which knows them only through the ledger.
    AchievementLedger* achievementLedger = nullptr;

    /// Settings and progress; never null (shared only by an engine copy of the manager).
    std::shared_ptr<GameData> gameData;
    /// A two-player match is being played (its level is the progress's match level).
    bool multiplayer = false;

    /// The ways to aim offered, and each match player's choice.
    AimChoice aiming;

    /// The string table and the language it is in.
    LanguageChoice language;

    // ---- Sound ----
    /// Effect source for chicken and menu sounds.
    engine::AudioSource* secondaryAudio = nullptr;
    /// Menu selection-change tick.
    const engine::AudioClip* buttonChange = nullptr;

    // ---- Input ----
    /// Input-mapping player 0, which the single-player screens read; null without input.
    engine::Player* player = nullptr;
    /// Each player's controller kind, the controller events, the mouse switch.
    Controllers controllers;
    float lastButtonSoundEffect = 0.0f;
    float lastSwipeAction = 0.0f;

    // ---- Engine callbacks ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Game in progress and levels ----
    /// true: also draws the match level (never one of the last two).
    void EnableMultiplayer(bool mPlayer);
    bool IsMultiplayerGame() const { return multiplayer; }
    /// Asks the match to go back to the menu and leaves two-player play.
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
    // The rules are the progress's; these apply them to the stored best scores.
    int GetLevelScore(int lvl) const;
    int GetLevelScoreInEggs(int lvl) const;
    /// Stores the best score and posts it to the level's leaderboard.
    void SetLevelScore(int lvl, int score);
    int LastUnlockedLevel() const { return progress.LastUnlockedLevel(*gameData); }
    bool IsLevelUnlocked(int lvl) const { return progress.IsLevelUnlocked(lvl, *gameData); }
    bool IsWeaponUnlocked(const Weapon* w) const;

    // ---- Weapon and chicken sounds ----
    void PlayWeaponSoundEffect(const Weapon& weapon, engine::AudioSource& audioSource);
    /// Seconds early an automatic weapon's next shot may come and still count as on time.
    static constexpr float kShotDueSlack = SceneRouter::kShotDueSlack;
    /// Name of the automatic-weapon clip now looping; empty when none.
    const std::string& LoopingWeaponClip() const { return audioClipName_; }
    engine::Routine WaitToStopSoundEffect(engine::AudioSource& audioSource);
    /// The death sound at the enemy's pitch (random pitch without an enemy).
    void PlayChickenSoundEffect(const EnemyTraits* enemy);
    void PlayChickenHitSoundEffect(const EnemyTraits* enemy);
    /// The same two with the pitch given directly (none: random in [0.6, 1.4]).
    void PlayChickenSoundEffectAtPitch(const float* pitch);
    void PlayChickenHitSoundEffectAtPitch(const float* pitch);
    /// The death clip of the level controller in charge (the match's during a match).
    const engine::AudioClip* EnemyDeadClip() const { return router.EnemyDeadClip(); }

    // ---- Language ----
    /// The languages panel's choice: in use at once, and stored (and saved) for the next start.
    void ChangeLanguage(const std::string& newLanguage);
    /// The current language's text for `key` ("####" when missing).
    std::string GetString(const std::string& key) const override { return language.GetString(key); }

private:
    /// Whether this copy stands down for an existing manager (a scene loaded again).
    bool duplicate_ = false;
    /// Subscription to scene loads, which clear the router and the session.
    int sceneChanging_ = 0;
    /// Name of the automatic-weapon clip now looping; empty when none.
    std::string audioClipName_;
    /// Game time at which that loop stops.
    float stopTime_ = 0.0f;
    /// The routine that ends the automatic-weapon loop now sounding (0: none).
    int stopRoutine_ = 0;
};

}  // namespace game

// Most users of the manager also use its store.
#include "game/core/GameData.h"
