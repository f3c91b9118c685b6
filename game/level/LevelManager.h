#pragma once
// The controller of the single-player level scene: weapon choice, countdown, play, the
// game-over tally and the result screen; the spawn bag, firing and hit detection, the ammo
// crate and the weapon choice screen all hang off it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "game/core/FocusPause.h"
#include "game/core/SceneControllers.h"
#include "game/play/CrateDrop.h"
#include "game/play/EnemyTemplates.h"
#include "game/play/LevelTuning.h"
#include "game/play/PauseFlow.h"
#include "game/play/PlayClock.h"
#include "game/play/PlayScene.h"
#include "game/play/PlaySounds.h"
#include "game/play/PlayerButtons.h"
#include "game/play/PlayerScore.h"
#include "game/play/WeaponHand.h"

namespace engine {
class AudioSource;
struct AudioClip;
class Button;
class EventSystem;
class Image;
class Text;
}  // namespace engine

namespace game {

class AmmoCrate;
class CameraMovement;
class ControlsCard;
class HitEffects;
class Enemy;
class Weapon;

/// The in-play display: score, time, shots left and the weapon wheel with its slots.
struct LevelHud {
    engine::GameObject* panel = nullptr;
    engine::GameObject* safeArea = nullptr;
    engine::GameObject* hudOverlayPanel = nullptr;
    engine::Text* uiAmmoCount = nullptr;
    engine::Text* uiGameTime = nullptr;
    engine::Text* uiScore = nullptr;
    engine::GameObject* weaponSpinner = nullptr;
    engine::Image* selectedWeapon0 = nullptr;
    engine::Image* selectedWeapon1 = nullptr;
    engine::Image* selectedWeapon2 = nullptr;
    engine::Image* selectedWeapon3 = nullptr;
    /// Slot frames under the wheel, one per weapon of the cycle; the current one is marked.
    std::vector<engine::Image*> weaponSlots;
    std::vector<engine::Image*> hudSlotIcons;
    engine::SpriteRef weaponSlotSprite, weaponSlotSelectedSprite;
};

/// The weapon choice screen: eight weapon cards, the chosen weapon's figures, start and back.
struct WeaponChoiceScreen {
    engine::GameObject* panel = nullptr;
    engine::GameObject* safeAreaWeapons = nullptr;
    /// The eight weapon buttons, and each one's highlight, by weapon index.
    std::vector<engine::GameObject*> weapons;
    std::vector<engine::Image*> weaponBackgrounds;
    /// The badge on each chosen weapon's card with its place in the cycle, by weapon index:
    /// drawn upright whichever way the highlight is turned.
    std::vector<engine::GameObject*> weaponChosenBadges;
    std::array<engine::Vector3, 8> weaponBgRotationsArray{
        {{0, 0, 0}, {0, 0, 180}, {0, -180, 0}, {180, 180, 0}, {180, 0, 0}, {-180, 180, 0}, {0, -180, 0}, {0, 0, 0}}};
    engine::SpriteRef lockedSprite;
    engine::SpriteRef weaponBgSprite;
    engine::Text* weaponName = nullptr;
    engine::Text* weaponRounds = nullptr;
    engine::Text* weaponDamage = nullptr;
    engine::Text* weaponRPM = nullptr;
    engine::Text* weaponRoundsLabel = nullptr;
    engine::Text* weaponDamageLabel = nullptr;
    engine::Text* weaponRPMLabel = nullptr;
    engine::Text* shinoText = nullptr;
    engine::Text* ammoCrateText = nullptr;
    engine::Text* backButtonText = nullptr;
    engine::Text* startButtonText = nullptr;
    engine::Text* choose3WeaponsText = nullptr;
    engine::GameObject* startGameButton = nullptr;
    engine::GameObject* backToLevelSelectButton = nullptr;
};

/// The three-two-one countdown with its controls card.
struct CountdownScreen {
    engine::GameObject* panel = nullptr;
    engine::GameObject* safeAreaReadySteadyGo = nullptr;
    engine::Text* readySteadyGoText = nullptr;
    /// The controls of the player's device as bound now.
    ControlsCard* controlsCard = nullptr;
    engine::GameObject* controlTiltTouch = nullptr;
};

/// The result's count: its clock, which stages have started their sound, what each stage has added, and the total.
struct LevelTally {
    float gameOverTimer = 0;
    bool gameOverCalc1 = false, gameOverCalc2 = false, gameOverCalc3 = false;
    bool gameOverScoreCalculated = false;
    int totalScore = 0;
    /// What each stage of the tally added to `totalScore` (points, accuracy bonus, time bonus):
    /// the result shows these, so its rows always add up to the total.
    int tallyPoints = 0, tallyAccuracyBonus = 0, tallyTimeBonus = 0;
};

/// The game-over panel: the tally rows, the eggs, the help line and the two buttons.
struct GameOverScreen {
    engine::GameObject* panel = nullptr;
    engine::GameObject* safeAreaGameOver = nullptr;
    engine::GameObject* egg1 = nullptr;
    engine::GameObject* egg2 = nullptr;
    engine::GameObject* egg3 = nullptr;
    /// The points from hits; the accuracy as a percentage and the game clock (what each bonus
    /// comes from); each bonus's points; the total.
    engine::Text* goPoints = nullptr;
    engine::Text* goAccuracy = nullptr;
    engine::Text* goTimeBonus = nullptr;
    engine::Text* goAccuracyPoints = nullptr;
    engine::Text* goTimeBonusPoints = nullptr;
    engine::Text* goFinalScore = nullptr;
    engine::Text* goLabel = nullptr;
    engine::Text* goPointsLabel = nullptr;
    engine::Text* goAccuracyLabel = nullptr;
    engine::Text* goTimeBonusLabel = nullptr;
    engine::Text* goFinalScoreLabel = nullptr;
    engine::Text* scoreHelpText = nullptr;
    /// Dark band behind the help text so its red or green reads on the cream panel.
    engine::GameObject* scoreHelpBand = nullptr;
    engine::Text* noEggsText = nullptr;
    engine::GameObject* tryAgainButton = nullptr;
    engine::GameObject* nextLevelButton = nullptr;
    engine::GameObject* watchReplayButton = nullptr;
    engine::Text* tryAgainText = nullptr;
    engine::Text* nextLevelText = nullptr;
};

class LevelManager final : public engine::ComponentOf<LevelManager>, public SinglePlayerControls {
public:
    /// How a level ended: the result's title says it when no egg was earned.
    enum class LevelEnd { Unknown, OutOfAmmo, CoveredInEggs };

    // ---- Phases and the tally ----
    LevelTally tally;
    bool gameOver = false;
    LevelEnd levelEnd = LevelEnd::Unknown;
    /// The player's points, shots, kills and wipes in this play.
    PlayerScore score;
    bool completedSinglePlayerCampaign = false;
    /// The game clock (it starts when the countdown ends).
    PlayClock clock;
    /// Game time until which button input is read but not acted on.
    float keySwallowTimer = 0;
    /// The player's buttons this frame.
    PlayerButtons buttons;
    /// Input-mapping player this controller reads.
    int player = 0;
    engine::GameObject* currentButton = nullptr;
    CameraMovement* cameraMovement = nullptr;

    // ---- Spawning ----
    /// The pace of spawning, firing, the tally and the crate (resources/level.json).
    LevelTuning tuning;
    EnemyTemplates enemies;

    // ---- Weapons and firing ----
    /// The chosen weapons and the screen wipe, and the one in hand.
    WeaponHand hand;

    // ---- Ammo crate ----
    CrateState crateState;

    // ---- Scene references, by screen (filled by the scene builder) ----
    LevelHud hud;
    WeaponChoiceScreen choice;
    CountdownScreen countdown;
    PauseFlow pause;
    GameOverScreen result;
    /// The event system, the background, the music and effect sources, the wipe's record.
    PlayScene scene;
    /// Sparks, "+N" and feathers where shots land.
    HitEffects* hitEffects = nullptr;

    PlaySounds sounds;

    LevelManager() = default;
    LevelManager(const LevelManager&) = default;

    // Engine callbacks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Lifecycle ----
    void BeginGame();
    /// The countdown is over and the level is being played (paused or not).
    bool PlayHasBegun() const;
    engine::Routine ReadySteadyGo();
    void GetInput();
    void ProcessInput();
    void HandleButtonNav();
    void HandleButtonClick();
    void PauseGame() override;
    void PauseKey() override;
    void ResumeGame();
    void ExitGame();
    void ConfirmExitGame();
    void CancelConfirmExitGame();
    void GameOver() override;
    /// Ends the level for `how` (the first reason given is the one remembered).
    void EndLevel(LevelEnd how);
    void DisplayGameOverScreen();
    void CheckForAchievements();
    /// Stores `totalScore` as this play's result and shows it (the end of the tally).
    void StoreFinalLevelScore();
    /// Keeps a play's result: the level's best score (and so the next level's unlock), the
    /// campaign's end, the result's achievements, and the save.
    void StoreLevelResult(int total);
    /// The result screen for the stored result: eggs, help line, buttons and verdict sound.
    void ShowLevelResult();
    void NewGame();
    void BackToLevelSelect();
    void WatchReplay();
    void DebugEggAward() override;
    void ButtonDebug();

    // ---- What the game manager routes here ----
    void SetCrosshairDeltas(int player, float x, float y) override;
    engine::Vector2 CrosshairPosition(int player) const override;
    const engine::AudioClip* EnemyDeadClip() const override { return sounds.enemyDead; }
    /// The weapon choice, pause, confirm and result menus answer the arrow keys and Return.
    bool MenuTakesKeys() const override;
    void MenuMove(engine::Vector2 direction) override;
    void MenuClick() override { HandleButtonClick(); }

    // ---- Spawning ----
    void PopulateSpawnQueue();
    void CheckEnemyQueue();
    void IncreaseEnemySpawn();
    void SpawnNextEnemy(int loopCount);
    float progressiveValue() const { return progressive; }
    std::size_t spawnQueueSize() const { return spawnQueue.size(); }

    // ---- Firing ----
    void FireButtonPressed(engine::Vector2 position);
    void FireButtonPressed(engine::Vector2 position, int player) override;
    /// `touchFingerId`: a finger (0 or more), kMouseFinger for the mouse, -2 for a fire button.
    void HandleTouch(int touchFingerId, engine::Vector3 touchPosition, engine::TouchPhase touchPhase);
    static constexpr int kMouseFinger = -1;
    void IsItTimeForNextAutomaticWeaponBulletAtPosition(engine::Vector3 touchPosition);
    void ProcessTouch(engine::Vector3 touchPosition);
    void NextWeapon();
    void NextWeapon(int player) override;
    /// Takes the weapon of that slot in hand (0..2 the chosen ones, 3 the wipe).
    void SelectWeapon(int slot);
    /// Fires the screen wipe at once, whatever is in hand; the weapon in hand stays.
    void FireWipe();
    /// The weapon in hand just ran dry: the next one with ammunition takes over, with a click
    /// and a flash of its slot (none left: it stays).
    void SwitchFromEmptyWeapon();
    /// Changes to the weapon at `index` of the cycle (a HUD slot pressed), in play only.
    void ChooseWeapon(int index);
    void EndRotation();
    void RefreshAmmo();
    void CheckEmptyWeapons();

    // ---- Ammo crate ----
    void QueueAmmoCrate();
    void SpawnAmmoCrate();
    engine::Routine DropAmmoCrateAfterDelay(float delay);
    void HitAmmoCrate(int player) override;

    // ---- Weapon choice screen ----
    void LayoutPickWeapons();
    void WeaponHighlighted(engine::GameObject& button) override;
    void WeaponSelected(engine::GameObject& button);
    void UpdateWeaponButtonViews(Weapon& w);
    void RefreshAllWeaponViews();
    /// Shows the badge of each chosen weapon with its place in the cycle (1 to 3).
    void ShowChosenOrder();
    void ConfigureWeaponChoiceButtonNavigation();
    static void SetNavigationForButton(engine::GameObject* button, engine::GameObject* up, engine::GameObject* down,
                                       engine::GameObject* left, engine::GameObject* right);
    void MultipleButtonsAlertClosed(engine::GameObject* buttonPressed);
    /// A restarted level: chooses the weapons the last play had, in the same order.
    void RestoreRetryWeapons();

private:
    // ---- What only this controller reads ----
    int debugEggOverride = 0;
    int difficulty = 1;
    bool weaponsRotating = false;
    std::string selectedButtonName;
    bool awardedAlien = false, awardedFlame = false;
    engine::Vector3 touchPosWorld;
    /// The finger (or the mouse) whose hold an automatic weapon follows.
    int touchId = 0;
    float touchHoldTime = 0;
    float ammoEmptySoundLastPlayed = 0;
    /// Every shot the level started with, the wipe's left out.
    int fullLoad = 0;
    void StepFrame();
    void TouchAndMouseFiring();
    void UpdateGameClock();
    void LandCrate();
    void StepTally();
    /// What the tally adds for points, accuracy and time, and their total.
    struct TallyParts {
        std::array<int, 3> share{};
        int total = 0;
    };
    TallyParts TallyShares() const;
    /// Counts the rest of a tally stage's share at once (0 points, 1 accuracy, 2 time).
    void FinishTallyStage(int stage);
    void SetStatusLine(const std::string& key, engine::Color color);
    void ShowResult();
    void RecordResultAchievements(int level, bool threeEggs, bool oneEgg);
    /// The spawn sides allowed right now (visible area against the walls).
    void SpawnSides(bool& left, bool& right, float& leftGap, float& rightGap) const;
    bool BunkerSidesAllowed(bool& left, bool& right) const;
    void PlaceEnemy(engine::GameObject& copy, bool leftSide, float leftGap, float rightGap, bool bunker) const;

    void UpdateWeaponSlots();

    std::vector<engine::GameObject*> spawnQueue;
    /// Seconds the first touch was held since its last report (the platform's touch delta).
    float touchDeltaTime_ = 0;
    /// The left button went down on the level (not on the HUD) and is still held.
    bool mouseHeld_ = false;
    /// The frame of the last fire-button shot.
    int fireButtonFrame_ = -1;
    float progressive = 1.0f;
    int speedIncreaseLoop = 0;
    int countdownRoutine = 0;
    /// The window going away pauses play.
    FocusPause focusPause_;
    /// The play's result as stored when it ended, and the best score stored before it.
    int resultScore_ = 0;
    int bestBefore_ = 0;
};

}  // namespace game
