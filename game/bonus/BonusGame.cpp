/*
 * Runs one round of a side-scrolling flapping game, from the start panel through flight and pause
 * to the result panel. The flags isFlying, paused and deathSequence hold the state: BeginGame sets
 * the first, PauseGame and ResumeGame toggle the second, and ChickenDied ends flight for good, so
 * another round needs the scene loaded again. Update reads the input once a frame and routes it by
 * those flags, either to the bird or to the selected menu button. Points speed up the round
 * through ChickenScored, and the best score is read from the saved game data at the start and
 * written back on death.
 */
#include "game/bonus/BonusGame.h"
#include "game/replay/ReplayDirector.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusInput.h"
#include "game/bonus/Chicken.h"
#include "game/core/GameManager.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/i18n/Translate.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementsOf.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

constexpr int kBonusLeaderboard = 0;
/// Where "bonus_best_value" takes the number.
constexpr const char* kBestPlaceholder = "{best}";

// Gives 0 when there is no game manager or no game data, so callers can compare scores without
// checking for either.
int StoredBest() {
    GameManager* gm = GameManager::instance;
    return gm && gm->gameData ? gm->gameData->GetBonusScore() : 0;
}

// A label the scene doesn't provide is skipped, which lets the callers set their texts without
// testing each reference.
void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

// Keeps the first instance and destroys the object of a later copy. The rest of the method still
// runs on that copy, so the focus listener is attached only when this object is the kept instance.
// The configured scroll speed is parked in tmpScrollSpeed until BeginGame puts it back.
void BonusGame::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        engine::Object::Destroy(gameObject());
    }
    // Nothing scrolls until the start button is pressed.
    tmpScrollSpeed = scrollSpeed;
    scrollSpeed = 0;
    SetLabel(scoreText, "0");
    SetLabel(highScoreText, "");
    player = 0;
    if (chicken) rb2d = chicken->GetComponent<engine::Rigidbody2D>();
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    if (instance.get() == this) focusPause_.Listen([this] { PauseGame(); });
}

void BonusGame::OnDestroy() {
    focusPause_.Stop();
    // Left while paused (the overlay's back button): the next scene runs at full speed.
    if (paused) engine::Time::SetTimeScale(1);
    // A copy that stood down must not wake the screen's sleep timer under the live game.
    if (!instance || instance.get() == this) engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting);
}

void BonusGame::Start() {
    if (GameManager* gm = GameManager::instance) {
        gm->router.RegisterUnrouted();
        gm->SceneSetup(&gameObject());  // the music follows the volume setting
        if (backgroundAudio && gm->gameData) backgroundAudio->SetVolume(gm->gameData->GetSoundFXVolume());
    }
    // Must be read before SetLabels, because that ends in ShowHudBest, which prints startBest_.
    // The field then stays at the best from before this round, even after ShowResult stores a new
    // one.
    startBest_ = StoredBest();
    SetLabel(highScoreText, std::to_string(startBest_));
    SetLabels();
    SelectButton(actionButton.get());
}

void BonusGame::SetLabels() {
    SetLabel(startPanelText, Translate("bonus_start1"));
    SetLabel(startPanelText2, Translate("bonus_start2"));
    SetLabel(gameOverText, Translate("bonus_gameover"));
    SetLabel(gameOverMessageText, Translate("bonus_highscore"));
    SetLabel(buttonBackText, Translate("bonus_back"));
    SetLabel(buttonStartText, Translate("level_start"));
    SetLabel(goButtonBackText, Translate("bonus_back"));
    SetLabel(goButtonTryAgainText, Translate("bonus_tryagain"));
    SetLabel(titleText, Translate("bonus_title"));
    SetLabel(gameOverScoreCaption, Translate("bonus_score"));
    SetLabel(bestCaptionText, Translate("bonus_best"));
    SetLabel(gameOverBestCaption, Translate("bonus_best"));
    SetLabel(pauseTitleText, Translate("level_paused"));
    SetLabel(pauseContinueText, Translate("level_continue"));
    SetLabel(pauseBackText, Translate("bonus_back"));
    ShowHudBest();
}

void BonusGame::ShowHudBest() {
    if (!hudBestText) return;
    // The text comes from the language file, so its place holder is replaced, never formatted.
    std::string line = Translate("bonus_best_value");
    // Shows the running score once it passes the old best: with a stored 12, a score of 9 still
    // shows 12 and a score of 13 shows 13.
    const std::string best = std::to_string(std::max(startBest_, score));
    // A translation without the place holder still gets the number, added after a space at its
    // end.
    if (const auto at = line.find(kBestPlaceholder); at != std::string::npos)
        line.replace(at, std::string_view(kBestPlaceholder).size(), best);
    else
        line += " " + best;
    hudBestText->SetText(std::move(line));
}

// Records the button as current and moves the event system's selection to it. ProcessInput presses
// whatever the event system has selected, so this decides what Fire does on a panel that has just
// opened.
void BonusGame::SelectButton(engine::Button* button) {
    if (!button) return;
    currentButton = &button->gameObject();
    if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(&button->gameObject());
}

// The order matters: ProcessInput works on the presses ReadInput took in this frame, and
// UnlockAfterDeath runs before it so that the buttons are interactable again in the first frame
// that accepts a press.
void BonusGame::Update() {
    ReadInput();
    UnlockAfterDeath();
    ProcessInput();
    TouchFlap();
}

void BonusGame::ReadInput() {
    actionButtonPressed = BonusInput::ActionDown(player, "Fire");
    backButtonPressed = BonusInput::ActionDown(player, "Back");
    pauseButtonPressed = BonusInput::ActionDown(player, "Pause");
    int x = BonusInput::AxisPress(player, "Move Horizontal");
    // The second axis counts only when the first gives nothing, so pushing both moves the
    // selection by one step, not two.
    if (x == 0) x = BonusInput::AxisPress(player, "Move LS Horizontal");
    moveDirection = {static_cast<float>(x), 0};
}

void BonusGame::ProcessInput() {
    if (paused) {
        // Escape (both "Pause" and "Back") or Start resumes; the arrows and Fire work the overlay.
        if (pauseButtonPressed || backButtonPressed) {
            ResumeGame();
            return;
        }
    } else if (isFlying) {
        if (pauseButtonPressed)
            PauseGame();
        else if (actionButtonPressed)
            FlapChicken();
        // During flight nothing below is reached, so Back doesn't leave the round and Fire can't
        // press a button that is still selected.
        return;
    }
    // Presses are dropped for kDeathInputLock seconds after the death, so a flap pressed a moment
    // too late doesn't activate a button on the result panel.
    if (deathSequence && engine::Time::time() - deathTime < kDeathInputLock) return;
    // Get Ready and Game Over back out to the menu, as their Back buttons do.
    if (!paused && backButtonPressed) {
        BackPressed();
        return;
    }
    if (moveDirection.x != 0) NavigateMenu();
    if (actionButtonPressed) {
        auto* events = engine::EventSystem::current();
        engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
        if (auto* button = selected ? selected->GetComponent<engine::Button>() : nullptr) {
            currentButton = selected;
            button->Press();
        }
    }
}

// Moves the selection one step left or right. The sound plays only if the selection really
// changed, so pushing against the end of a row stays silent.
void BonusGame::NavigateMenu() {
    auto* events = engine::EventSystem::current();
    if (!events) return;
    engine::GameObject* before = events->currentSelectedGameObject();
    if (!before) {
        // Nothing selected (a click beside the buttons): the arrows bring the default back.
        SelectButton(paused ? pauseContinueButton.get() : deathSequence ? goActionButton.get() : actionButton.get());
        return;
    }
    currentAxis = {};
    currentAxis.moveDir = moveDirection.x > 0 ? engine::MoveDirection::Right : engine::MoveDirection::Left;
    events->Move(currentAxis.moveDir);
    currentButton = events->currentSelectedGameObject();
    if (currentButton.get() != before && backgroundAudio && selectionMoved)
        backgroundAudio->PlayOneShot(*selectionMoved);
}

void BonusGame::TouchFlap() {
    // A touch that begins in the frame of the resume is ignored, so the tap that continues the
    // game doesn't also flap.
    if (!isFlying || paused || engine::Time::frameCount() == resumedFrame_ || !BonusInput::FirstTouchBegan()) return;
    const float now = engine::Time::time();
    if (now - lastTouchTime <= kTouchFlapInterval) return;
    FlapChicken();
    lastTouchTime = now;
}

// Shared by the Fire action and the touch path. A dead or missing bird gives neither a flap nor
// its sound.
void BonusGame::FlapChicken() {
    if (!chicken) return;
    auto* bird = chicken->GetComponent<Chicken>();
    if (!bird || bird->isDead) return;
    bird->Flap();
    if (backgroundAudio && flapSound) backgroundAudio->PlayOneShot(*flapSound);
}

// The source on this object, looked up at each call; it may be null, and it may be the same one as
// backgroundAudio.
engine::AudioSource* BonusGame::Music() const { return gameObject().GetComponent<engine::AudioSource>(); }

// Starts the flight: the bird gets its gravity, the score replaces the start panel and the parked
// scroll speed comes back.
void BonusGame::BeginGame() {
    // A game that has ended starts again only through a fresh scene (try again).
    if (isFlying || deathSequence) return;
    if (rb2d) rb2d->gravityScale = 1;
    Show(startPanel.get(), false);
    Show(scorePanel.get(), true);
    isFlying = true;
    scrollSpeed = tmpScrollSpeed;
    if (auto* music = Music()) music->Play();
    if (GameManager* gm = GameManager::instance) gm->controllers.EnableMouse();
}

void BonusGame::PauseGame() {
    // The focus listener can call this at any moment, so it does nothing on the start panel, on
    // the result panel or when already paused.
    if (paused || !isFlying || deathSequence) return;
    paused = true;
    engine::Time::SetTimeScale(0);
    Show(pausePanel, true);
    SelectButton(pauseContinueButton.get());
    if (auto* music = Music()) music->Pause();
    if (backgroundAudio) backgroundAudio->Pause();
    if (GameManager* gm = GameManager::instance) {
        gm->session.SetPaused(true);
        // A click works the overlay's buttons, not the flap's "Fire".
        gm->controllers.DisableMouse();
    }
}

// Undoes PauseGame step by step. It also clears the selection, so the hidden overlay's button
// doesn't stay selected, and notes the frame for TouchFlap.
void BonusGame::ResumeGame() {
    if (!paused) return;
    paused = false;
    resumedFrame_ = engine::Time::frameCount();
    engine::Time::SetTimeScale(1);
    Show(pausePanel, false);
    if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
    if (auto* music = Music()) music->UnPause();
    if (backgroundAudio) backgroundAudio->UnPause();
    if (GameManager* gm = GameManager::instance) {
        gm->session.SetPaused(false);
        gm->controllers.EnableMouse();
    }
}

void BonusGame::ChickenScored() {
    if (gameOver) return;
    ++score;
    SetLabel(scoreText, std::to_string(score));
    if (score > startBest_) ShowHudBest();
    // The step is subtracted, so a negative speed grows in size: from -2 with a step of 0.1, three
    // points lead to -2.3. The sum of the steps is kept in cumulative.
    scrollSpeed -= progressive;
    cumulative += progressive;
    engine::Debug::DevLog(fmt::format("Speed = {}", scrollSpeed));
    if (backgroundAudio) {
        // The pitch is multiplied at each point, so the rise compounds; a step of 1.02 would give
        // about 1.22 after ten points. ChickenDied and StopMusic set it back to 1.
        backgroundAudio->SetPitch(backgroundAudio->pitch() * kPitchStep);
        // The music climbs with the effects, so the tension is heard as well as seen.
        if (auto* music = Music(); music && music != backgroundAudio.get()) music->SetPitch(backgroundAudio->pitch());
        if (scoredPoint) backgroundAudio->PlayOneShot(*scoredPoint);
    }
}

// Only the first call counts, so several hits in one crash end the round once. Setting gameOver
// makes ChickenScored ignore later points, which keeps the score fixed for the result.
void BonusGame::ChickenDied() {
    if (deathSequence) return;
    deathSequence = true;
    deathTime = engine::Time::time();
    if (GameManager* gm = GameManager::instance) gm->controllers.DisableMouse();
    Show(gameOverPanel.get(), true);
    Show(scorePanel.get(), false);  // the result panel shows the score in full
    if (gameOverButtons) gameOverButtons->interactable = false;
    gameOver = true;
    SelectButton(goActionButton.get());
    if (backgroundAudio) {
        // Reset before the death sound is played, so that it isn't heard at the pitch reached
        // during the round.
        backgroundAudio->SetPitch(1);
        if (died) backgroundAudio->PlayOneShot(*died);
    }
    StopMusic();
    ShowResult();
    isFlying = false;
}

void BonusGame::StopMusic() {
    engine::AudioSource* music = Music();
    if (!music) return;
    music->loop = false;
    // Stopped before the closing sound starts, since that sound plays on the same source.
    music->Stop();
    music->SetPitch(1);
    if (ended) music->PlayOneShot(*ended);
}

void BonusGame::ShowResult() {
    replay::ReportRunEnd({.kind = replay::RunKind::Bonus, .score = score});
    // Read before the new score is stored, as the comparison needs the old best. Equalling it is
    // no record: with a best of 10, a score of 10 hides the message and 11 shows it.
    const int best = StoredBest();
    const bool newBest = best < score;
    if (newBest) {
        SetLabel(gameOverMessageText, kNewHighScore);
        if (GameManager* gm = GameManager::instance) {
            if (gm->gameData) gm->gameData->SetBonusScore(score);
            // Written out at once: nothing else saves until the next level ends, and a best
            // lost to closing the game is a best the player never gets back.
            if (gm->saveLoad) gm->saveLoad->PerformAutoSave();
            if (AchievementsOf(*gm)) AchievementsOf(*gm)->RecordHighScore(score, kBonusLeaderboard);
        }
    }
    if (gameOverMessageText) gameOverMessageText->gameObject().SetActive(newBest);
    SetLabel(gameOverScoreText, std::to_string(score));
    SetLabel(gameOverBestText, std::to_string(newBest ? score : best));
}

// Makes the result buttons usable after the same delay that ProcessInput waits for, so pointer and
// keys are released together.
void BonusGame::UnlockAfterDeath() {
    if (!deathSequence || !gameOverButtons || gameOverButtons->interactable) return;
    if (engine::Time::time() - deathTime >= kDeathInputLock) gameOverButtons->interactable = true;
}

// Time scale and the session's pause flag outlive this scene, so both are restored before the menu
// loads.
void BonusGame::BackPressed() {
    if (paused) {
        paused = false;
        engine::Time::SetTimeScale(1);
        if (GameManager* gm = GameManager::instance) gm->session.SetPaused(false);
    }
    engine::SceneManager::LoadScene("MainMenu");
}

// Reloading the active scene resets the flags and the score, and Start reads the best again,
// including one just set.
void BonusGame::TryAgainPressed() { engine::SceneManager::LoadScene(engine::SceneManager::activeSceneBuildIndex()); }

}  // namespace game
