#pragma once
// The controller of the bonus flap game: the start panel, the flight (flaps, points, the
// speed-up with every point), the chicken's death, the game-over panel with its new-best
// handling, and the way back to the menu.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/FocusPause.h"

namespace engine {
class AudioSource;
struct AudioClip;
class Button;
class CanvasGroup;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace game {

class BonusGame final : public engine::ComponentOf<BonusGame> {
public:
    /// The live controller (empty once it is destroyed).
    static inline engine::Ref<BonusGame> instance;

    /// Seconds after the death during which every input is ignored, so a player hammering the
    /// flap button does not click a game-over button by accident.
    static constexpr float kDeathInputLock = 2.0f;
    /// A touch flaps at most once in this many seconds.
    static constexpr float kTouchFlapInterval = 0.1f;
    /// Each point multiplies the effects pitch by this.
    static constexpr float kPitchStep = 1.02f;
    /// Shown on a new best; a fixed text in every language.
    static constexpr const char* kNewHighScore = "NEW HIGH SCORE!";

    engine::Ref<engine::GameObject> chicken;
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Ref<engine::Text> startPanelText;
    engine::Ref<engine::Text> startPanelText2;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> highScoreText;
    engine::Ref<engine::GameObject> startPanel;
    engine::Ref<engine::GameObject> scorePanel;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::Text> gameOverText;
    engine::Ref<engine::Text> gameOverMessageText;
    engine::Ref<engine::Text> buttonBackText;
    engine::Ref<engine::Text> buttonStartText;
    engine::Ref<engine::Text> goButtonBackText;
    engine::Ref<engine::Text> goButtonTryAgainText;
    bool gameOver = false;
    engine::Ref<engine::Button> goActionButton;
    engine::Ref<engine::Button> actionButton;
    /// Units per second of everything that scrolls (negative: leftward).
    float scrollSpeed = -1.5f;
    /// Speed and spawn-interval step per point.
    float progressive = 0.15f;
    /// Seconds taken off the column spawn interval so far.
    float cumulative = 0;
    /// Effects source for the point and death sounds.
    engine::Ref<engine::AudioSource> backgroundAudio;
    const engine::AudioClip* scoredPoint = nullptr;
    const engine::AudioClip* died = nullptr;
    const engine::AudioClip* ended = nullptr;
    int score = 0;
    bool isFlying = false;
    float tmpScrollSpeed = 0;
    bool deathSequence = false;
    float deathTime = 0;
    float lastTouchTime = 0;
    bool actionButtonPressed = false;
    bool backButtonPressed = false;
    /// Input-mapping player read for the actions.
    int player = 0;
    engine::AxisEventData currentAxis;
    engine::Ref<engine::GameObject> currentButton;
    engine::Vector2 moveDirection;

    // Extra labels of this scene's screens (optional).
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> gameOverScoreCaption;
    engine::Ref<engine::Text> gameOverScoreText;
    engine::Ref<engine::Text> gameOverBestText;
    /// The captions beside the best score on the start and game-over panels.
    engine::Ref<engine::Text> bestCaptionText;
    engine::Ref<engine::Text> gameOverBestCaption;
    /// "Best: 12" under the score while flying; it follows the score once the score is ahead.
    engine::Ref<engine::Text> hudBestText;
    /// Holds the game-over buttons back from pointer clicks during the input lock.
    engine::Ref<engine::CanvasGroup> gameOverButtons;
    /// Played when the selection moves between buttons.
    const engine::AudioClip* selectionMoved = nullptr;
    /// Played on every flap.
    const engine::AudioClip* flapSound = nullptr;

    // The paused overlay (the "Pause" action, or the window going away, during the flight).
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::Text> pauseTitleText;
    engine::Ref<engine::Text> pauseContinueText;
    engine::Ref<engine::Text> pauseBackText;
    engine::Ref<engine::Button> pauseContinueButton;
    bool paused = false;
    bool pauseButtonPressed = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The start button: gravity on, scrolling and music start.
    void BeginGame();
    /// The chicken passed a gap: one point, and everything speeds up.
    void ChickenScored();
    /// The chicken touched something: the game ends (once).
    void ChickenDied();
    /// The back buttons: straight to the main menu.
    void BackPressed();
    /// The try-again button: the scene again, from its start.
    void TryAgainPressed();
    /// Freezes the flight under the paused overlay (only while flying); the music waits too.
    void PauseGame();
    /// The overlay's continue button: the flight goes on where it stopped.
    void ResumeGame();

    /// The best score shown on the start panel (the stored value when the scene started).
    int startBest() const { return startBest_; }

private:
    void SetLabels();
    void ShowHudBest();
    void ReadInput();
    void ProcessInput();
    void TouchFlap();
    void FlapChicken();
    void NavigateMenu();
    void SelectButton(engine::Button* button);
    void StopMusic();
    void ShowResult();
    void UnlockAfterDeath();
    engine::AudioSource* Music() const;

    int startBest_ = 0;
    /// The frame the flight resumed in: the click that resumed it is not also a flap.
    int resumedFrame_ = -1;
    FocusPause focusPause_;
};

}  // namespace game
