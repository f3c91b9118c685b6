#pragma once
// The controller of the two-player match scene. Two players share one screen and one field of
// chickens: player 1 aims in the left half, player 2 in the right half, each with a camera of
// its own panning across the level, a hand of four weapons (the same three drawn weapons and the
// screen wipe), its own ammunition, score and accuracy. A match runs through the start screen
// (waiting for player 2's controls, each player's choice of control method, the drawn weapons),
// a three-two-one countdown, play until every weapon is empty or the splats cover the screen,
// and the game-over count-up that names the winner.
//
// Where the operations are defined (all in game/multiplayer):
//   MultiplayerLevelManager.cpp          scene start, start screen, countdown, frame, pause, the end
//   MultiplayerLevelManagerInput.cpp     reading both players' input and acting on it
//   MultiplayerLevelManagerFiring.cpp    hands, weapon changes, shots, the ammunition check, the crate
//   MultiplayerLevelManagerSpawning.cpp  the shared field's spawn bag and placement
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "game/core/FocusPause.h"
#include "game/core/GameManager.h"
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
class Camera;
class EventSystem;
class Image;
class Player;
class Text;
}  // namespace engine

namespace game {

class AmmoCrate;
class CameraMovement;
class Enemy;
class MatchDevices;
class Weapon;

struct MatchMethodCard {
    GameManager::TargetingType type = GameManager::TargetingType::None;
    engine::Image* face = nullptr;
};

/// The result: both players' points, accuracy and totals, the winner and the two ways on.
struct MatchResultScreen {
    engine::GameObject* gameOverUI = nullptr;
    engine::GameObject* tryAgainButton = nullptr;
    engine::GameObject* goContinueButton = nullptr;
    engine::Text* goPointsP1 = nullptr;
    engine::Text* goPointsP2 = nullptr;
    engine::Text* goAccuracyP1 = nullptr;
    engine::Text* goAccuracyP2 = nullptr;
    engine::Text* goFinalScoreP1 = nullptr;
    engine::Text* goFinalScoreP2 = nullptr;
    engine::Text* goLabel = nullptr;
    engine::Text* goPointsLabel = nullptr;
    engine::Text* goAccuracyLabel = nullptr;
    engine::Text* goFinalScoreLabel = nullptr;
    engine::Text* goWinner = nullptr;
    /// The dark band under the winner line, shown with it.
    engine::GameObject* goWinnerBand = nullptr;
    engine::Text* goPlayer1Label = nullptr;
    engine::Text* goPlayer2Label = nullptr;
    engine::Text* tryAgainText = nullptr;
    engine::Text* goContinueText = nullptr;
};

/// The start screen: the level drawn, each player's device, Start and Back.
struct MatchStartScreen {
    engine::GameObject* startUI = nullptr;
    engine::GameObject* startGameButton = nullptr;
    engine::GameObject* backToMenuButton = nullptr;
    engine::Text* multiplayerTitle = nullptr;
    engine::Text* levelTitle = nullptr;
    engine::Text* backButtonText = nullptr;
    engine::Text* startButtonText = nullptr;
    engine::Text* p1MPText = nullptr;
    engine::Text* p2MPText = nullptr;
    engine::Text* p1MPAnyKeyText = nullptr;
    engine::Text* p2MPAnyKeyText = nullptr;
    /// Each player's controls pictured on the start screen (keyboard and mouse, keys, gamepad).
    engine::Image* p1MPController = nullptr;
    engine::Image* p2MPController = nullptr;
    /// Player 2's own keys on the start screen, shown in place of its picture when it plays on the keyboard.
    engine::GameObject* p2MPKeys = nullptr;
    /// The three drawn weapons' pictures.
    engine::Image* randomWeapon1 = nullptr;
    engine::Image* randomWeapon2 = nullptr;
    engine::Image* randomWeapon3 = nullptr;
};

/// The panel that waits for player 2's controls.
struct MatchConnectPanel {
    engine::GameObject* controllerUI = nullptr;
    engine::Text* connectControllerText = nullptr;
    engine::Text* connectControllerP1Text = nullptr;
    engine::Text* connectControllerP2Text = nullptr;
    engine::Text* connectControllerBackText = nullptr;
    /// The connect panel's picture of player 2's choices; lights up once player 2 has pressed.
    engine::GameObject* connectControllerTick = nullptr;
    /// Player 2's controls are known: the start screen may go past the connect panel.
    bool controllersConnected = false;
};

/// Each player's choice of how to aim: the cards, their pictures, keys and captions.
struct MatchMethodChoice {
    engine::GameObject* controlMethodUI = nullptr;
    engine::GameObject* controlMethodChoice = nullptr;
    engine::Text* textMPChooseControlMethod = nullptr;
    engine::Text* player1Text = nullptr;
    engine::Text* player2Text = nullptr;
    engine::Text* methodHintP1 = nullptr;
    engine::Text* methodHintP2 = nullptr;
    std::vector<MatchMethodCard> methodCardsP1, methodCardsP2;
    /// Cards a player can see while choosing: laid out for up to three methods.
    std::array<engine::GameObject*, 3> methodSlotsP1{}, methodSlotsP2{};
    std::array<engine::Image*, 3> methodPicturesP1{}, methodPicturesP2{};
    /// Player 2's own keys on its cards, shown in place of the picture on a keys card.
    std::array<engine::GameObject*, 3> methodKeysP2{};
    std::array<engine::Text*, 3> methodCaptionsP1{}, methodCaptionsP2{};
    /// Option looks: not highlighted, confirmed, highlighted.
    engine::SpriteRef buttonGrey, buttonGreen, buttonOrange;
    /// The players are choosing their methods now.
    bool isChoosingControlMethod = false;
};

/// Each player's half of the HUD: ammunition, score, the weapon wheel, and the clock.
struct MatchHud {
    engine::GameObject* hud = nullptr;
    engine::GameObject* weaponSpinnerP1 = nullptr;
    engine::GameObject* weaponSpinnerP2 = nullptr;
    /// HUD pictures of each hand's slots 0 to 3 (on the wheel).
    std::array<engine::Image*, 4> selectedWeaponImagesP1{}, selectedWeaponImagesP2{};
    engine::GameObject* hudP1 = nullptr;
    engine::GameObject* hudP2 = nullptr;
    engine::Text* uiAmmoCountP1 = nullptr;
    engine::Text* uiAmmoCountP2 = nullptr;
    engine::Text* uiScoreP1 = nullptr;
    engine::Text* uiScoreP2 = nullptr;
    engine::Text* uiGameTime = nullptr;
};

/// The match's end: why it ended, the result's count (its clock, which player's stage has
/// started its sound, each total) and whether the result is on show.
struct MatchTally {
    /// Why the match ended ("ammo" or "splats"; empty while it runs).
    std::string endReason;
    float gameOverTimer = 0;
    int totalScoreP1 = 0, totalScoreP2 = 0;
    bool gameOverCalc1 = false, gameOverCalc2 = false;
    bool gameOverLoaded = false;
};

/// The players' cameras (each carries that player's crosshair; player 1's is the main camera)
/// and the whole-screen camera of the splats, which draws nothing itself (the splat overlay
/// shows them).
struct MatchCameras {
    engine::GameObject* player1Cam = nullptr;
    engine::GameObject* player2Cam = nullptr;
    engine::Camera* uiCamera = nullptr;
};

/// What the match keeps for each player: its hand (slots 0 to 2 the drawn weapons, slot 3 the
/// screen wipe), its score, its crosshair, its buttons this frame, and the game time until which
/// its controller's fire is swallowed (0: off).
struct MatchPlayer {
    WeaponHand hand;
    PlayerScore score;
    CameraMovement* camera = nullptr;
    /// Player 2 moves only left and right.
    PlayerButtons buttons;
    float keySwallowTimer = 0;
};

/// The line over everything that says whose controller went (and that it came back), and the pause menu's own notice.
struct MatchNotice {
    /// A line over everything that says whose controller went (and that it came back).
    engine::GameObject* noticeBanner = nullptr;
    engine::Text* noticeText = nullptr;
    engine::Text* pauseNoticeText = nullptr;
};

/// The countdown overlay with each player's controls, one panel per way of playing.
struct MatchCountdown {
    engine::GameObject* controlTutorialCanvas = nullptr;
    /// Each player's controls on the countdown overlay, one panel per way of playing.
    engine::GameObject* controlTutorialP1Mouse = nullptr;
    engine::GameObject* controlTutorialP1Keys = nullptr;
    engine::GameObject* controlTutorialP1Gamepad = nullptr;
    engine::GameObject* controlTutorialP2Keys = nullptr;
    engine::GameObject* controlTutorialP2Gamepad = nullptr;
    engine::Text* readySteadyGoText = nullptr;
};

class MultiplayerLevelManager final : public engine::ComponentOf<MultiplayerLevelManager>, public MatchControls {
public:
    using TargetingType = GameManager::TargetingType;

    /// Cards of one player's control-method choice: one per method its controls offer.
    using MethodCard = MatchMethodCard;

    // ---- Scene references ----
    /// The event system, the background, the music and effect sources, the wipe's record.
    PlayScene scene;
    MatchCameras cameras;
    MatchDevices* devices = nullptr;

    // ---- Spawning ----
    /// The pace of spawning (resources/level.json).
    LevelTuning tuning;
    EnemyTemplates enemies;
    std::vector<engine::GameObject*> spawnQueue;
    float progressiveValue() const { return progressive; }

    // ---- Weapons ----
    /// The weapons the hands are drawn from; the last entry is never drawn.
    std::vector<Weapon*> weapons;
    /// Player 2's four records: player 1's slots point at the drawn records themselves, player
    /// 2's at these, copied from them.
    std::vector<Weapon*> recordsP2;

    // ---- Panels ----
    MatchNotice noticeLine;
    engine::GameObject* eggSplatsUI = nullptr;
    /// The pause menu and the confirm-exit dialog, and pausing play.
    PauseFlow pause;

    // ---- Screens (filled by the scene builder) ----
    MatchResultScreen result;
    MatchStartScreen start;
    MatchConnectPanel connect;
    MatchMethodChoice aimChoice;
    MatchHud huds;
    MatchCountdown countdown;

    // ---- Labels ----

    /// Labels whose words come straight from the string table (titles, button captions).
    std::vector<std::pair<engine::Text*, std::string>> extraCaptions;
    /// Areas fitted to the screen's safe area when the scene object is created.
    std::vector<engine::GameObject*> safeAreas;

    // ---- Match state ----
    MatchTally tally;
    bool gameOver = false;
    /// The match's clock (it starts when the countdown ends).
    PlayClock clock;
    /// Each player's hand, score, crosshair and buttons.
    MatchPlayer player1, player2;
    engine::GameObject* currentButton = nullptr;

    // ---- Ammo crate ----
    CrateState crateState;

    // ---- Sound ----
    PlaySounds sounds;
    const engine::AudioClip* playerJoined = nullptr;

    MultiplayerLevelManager() = default;
    MultiplayerLevelManager(const MultiplayerLevelManager&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- The start screen ----
    void DisplayStartScreen();
    engine::Routine ListenForControllers();
    void PickControlMethods();
    engine::Routine ListenForControlMethods();
    void LayoutStartScreen();
    /// A click on one of player 1's method cards: that method is chosen at once.
    void ClickMethod(int player, int index);
    /// The methods `player` may choose from (its controls and the platform decide).
    std::vector<TargetingType> MethodsFor(int player) const;

    // ---- Play ----
    void BeginGame() override;
    engine::Routine ReadySteadyGo();
    void GetInput();
    void ProcessInput();
    void ItemSelected(engine::GameObject* item);
    void PauseGame() override;
    void ResumeGame();
    void ExitGame();
    void ConfirmExitGame();
    void CancelConfirmExitGame();
    void GameOver();
    void DisplayGameOverScreen();
    void NewGame();
    void BackToMenu() override;
    bool IsGameOver() const override { return gameOver; }
    /// The countdown is over and the match is being played (paused or not).
    bool PlayHasBegun() const;
    /// "multiplayer_p1_win", "multiplayer_p2_win" or "multiplayer_draw" for the final scores now.
    std::string WinnerKey() const;

    // ---- Weapons and firing ----
    void SelectRandomWeapons();
    void NextWeapon(int player) override;
    void RefreshAmmoP1();
    void RefreshAmmoP2();
    void FireButtonPressed(engine::Vector2 position, int player) override;
    void HandleTouch(int touchFingerId, engine::Vector3 touchPosition, engine::TouchPhase touchPhase, int player);
    void CheckEmptyWeapons();
    void HitAmmoCrate(int player) override;
    void QueueAmmoCrate();
    void SpawnAmmoCrate();
    engine::Routine DropAmmoCrateAfterDelay(float delay);
    Weapon* CurrentWeapon(int player) const;
    /// What the match keeps for `player` (1 or 2; any other number is player 2).
    MatchPlayer& Side(int player);
    const MatchPlayer& Side(int player) const;

    // ---- Spawning ----
    void PopulateSpawnQueue();
    void IncreaseEnemySpawn();
    void CheckEnemyQueue();
    void SpawnNextEnemy();

    // ---- What the game manager routes here ----
    void SetCrosshairDeltas(int player, float x, float y) override;
    engine::Vector2 CrosshairPosition(int player) const override;
    const engine::AudioClip* EnemyDeadClip() const override { return sounds.enemyDead; }
    /// The start screen, pause and game-over menus take player 1's keys.
    bool MenuTakesKeys() const override;
    void MenuMove(engine::Vector2 direction) override;
    void MenuClick() override;

    // ---- Controllers coming and going (MatchDevices reports them) ----
    /// `player`'s gamepad went: a match in play pauses and the notice says whose it was.
    void ControllerLost(int player);
    /// A gamepad came back for `player`.
    void ControllerBack(int player);

private:
    // ---- What only this controller reads ----
    /// Whether each player has pressed something on the start screen.
    bool readyP1 = false, readyP2 = false;
    void StepPlay();
    void TouchAndMouseFiring();
    void UpdateGameClock();
    void LandCrate();
    void StepCountUp();
    void ShowResult();
    void ChooseMethod(int player, int direction);
    void ConfirmMethod(int player);
    void ShowMethodCards();
    void SetCaptions();
    void ShowControlTutorials();
    /// Both crosshairs drawn or not (hidden while the countdown's cards show).
    void HideCrosshairs(bool hidden);
    void UpdateReadyCaptions();
    void MenuNavigate(engine::Vector2 direction);
    void ShowNotice(const std::string& text);
    void UpdateHandView(int player);
    engine::Camera* CameraOf(int player) const;
    /// The view box of a player's camera (world units).
    engine::Rect ViewOf(int player) const;

    std::vector<MethodCard>& Cards(int player) {
        return player == 1 ? aimChoice.methodCardsP1 : aimChoice.methodCardsP2;
    }
    float progressive = 1.0f;
    int speedIncreaseLoop = 0;
    int countdownRoutine_ = 0;
    /// Real time at which a passing notice goes.
    float noticeHideAt_ = 0;
    /// The window going away pauses the match.
    FocusPause focusPause_;
};

}  // namespace game
