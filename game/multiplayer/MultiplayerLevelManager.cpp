// The match: scene start, the start screen (player 2's controls, the control methods, the drawn
// weapons), the countdown, the frame, pause and exit, the end of the match and the count-up.
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/replay/ReplayDirector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Level.h"
#include "game/core/SafeAreaFit.h"
#include "game/core/Weapon.h"
#include "game/i18n/Translate.h"
#include "game/input/CameraMovement.h"
#include "game/multiplayer/MatchDevices.h"
#include "game/multiplayer/MatchText.h"
#include "game/play/ScoreTally.h"
#include "game/uikit/UiKit.h"

namespace game {

using engine::Debug;
using engine::Time;
using match::SetLabel;
using match::Shown;

namespace {

// Does nothing without an event system. A null go is allowed: BeginGame passes one so that no
// button stays selected once play starts.
void Select(engine::EventSystem* events, engine::GameObject* go) {
    if (events) events->SetSelectedGameObject(go);
}

/// The countdown's length, from Begin to play.
constexpr float kCountdownSeconds = 6.0f;
/// Seconds a "controller is back" notice stays up (real time: the game may stand paused).
constexpr float kNoticeSeconds = 4.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and scene start

void MultiplayerLevelManager::Awake() {
    if (GameManager::instance)
        for (engine::GameObject* area : safeAreas)
            if (area) FitToSafeArea(area);
    // Two players stand in front of the screen for minutes at a time without touching it.
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    // Both players come back to the pause menu after the window went away (PauseGame ignores
    // the start screen and the end of the match).
    focusPause_.Listen([this] { PauseGame(); });
}

void MultiplayerLevelManager::OnDestroy() {
    // The listener captures this object, so it is stopped before the object goes; a later focus
    // change would otherwise call PauseGame on a destroyed match.
    focusPause_.Stop();
    // A match that goes while paused takes its waiting sounds with it (the kept effects source too).
    pause.Stop();
    engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting);
    // A match left while paused must not leave the next scene frozen.
    if (auto* gm = GameManager::instance; gm && gm->session.Paused()) {
        gm->session.SetPaused(false);
        Time::SetTimeScale(1);
    }
}

// Brings the scene up in a fixed order. The level must be drawn before the background and captions
// read it, and every panel is hidden before DisplayStartScreen shows the ones it needs. The
// cameras are looked up before that call too, since it may connect player 2's camera at once.
// Without a game manager nothing is set up beyond the error line.
void MultiplayerLevelManager::Start() {
    auto* gm = GameManager::instance;
    if (!gm) {
        Debug::Error("MultiplayerScene: no game manager in the scene; the match cannot start");
        return;
    }
    // A match opened straight from the command line draws its level as the menu would.
    if (!gm->multiplayer) gm->EnableMultiplayer(true);

    // 1. Registration.
    gm->router.Register(*this);

    // 2. The match level's background.
    if (const Level* lvl = gm->currentLevel()) {
        Debug::DevLog("Level loaded: " + lvl->levelName);
        if (auto* sr = scene.background ? scene.background->GetComponent<engine::SpriteRenderer>() : nullptr)
            if (auto sprite = engine::SpriteLibrary::Load("Images/Levels/" + gm->GetLevelBackground()))
                sr->sprite = sprite;
    } else {
        // A missing level is only logged: the scene keeps the background it was built with and the
        // match goes on.
        Debug::Error("MultiplayerScene: match level " + std::to_string(gm->progress.matchLevel()) +
                     " is not in the level list");
    }

    // 3., 4. The splats' overlay and the captions.
    Show(eggSplatsUI, true);
    SetCaptions();

    // 6., 7. Everything of the later phases starts hidden.
    for (engine::GameObject* startsHidden :
         {start.startGameButton, start.backToMenuButton, result.tryAgainButton, result.goContinueButton, huds.hud,
          start.startUI, huds.hudP1, huds.hudP2, result.gameOverUI, connect.controllerUI, aimChoice.controlMethodUI,
          countdown.controlTutorialCanvas, aimChoice.controlMethodChoice, pause.screens.confirmExitMenu,
          pause.screens.pauseMenu, pause.screens.overlay, noticeLine.noticeBanner, connect.connectControllerTick,
          result.goWinnerBand})
        Show(startsHidden, false);

    // 8., 9. The crosshairs and the shot clocks.
    player1.camera = cameras.player1Cam ? cameras.player1Cam->GetComponent<CameraMovement>() : nullptr;
    player2.camera = cameras.player2Cam ? cameras.player2Cam->GetComponent<CameraMovement>() : nullptr;
    gm->session.SetLastShotTime(1, 0);
    gm->session.SetLastShotTime(2, 0);

    // 10. Sound.
    scene.audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (scene.audioSource) scene.audioSource->SetVolume(gm->gameData->GetMusicVolume());
    if (scene.secondaryAudioSource) scene.secondaryAudioSource->SetVolume(gm->gameData->GetSoundFXVolume());

    // 11., 12., 13.
    Debug::DevLog("Are controllers connected...?");
    DisplayStartScreen();
    // The spawn queue is filled now, well before BeginGame starts the timer that looks at it.
    PopulateSpawnQueue();
}

// Fills every fixed caption from the string table. The two "press any key" labels get only their
// first words here, as UpdateReadyCaptions rewrites them on each frame the start screen shows.
void MultiplayerLevelManager::SetCaptions() {
    auto* gm = GameManager::instance;
    SetLabel(start.backButtonText, Translate("main_back"));
    SetLabel(start.startButtonText, Translate("level_start"));
    SetLabel(start.multiplayerTitle, Translate("multiplayer_title"));
    // The title depends on the drawn level, so this must run after EnableMultiplayer. Without a
    // manager it is left blank.
    SetLabel(start.levelTitle, gm ? Translate("level_" + gm->GetLevelTitle(-1)) : "");
    SetLabel(connect.connectControllerText, Translate("multiplayer_controller"));
    SetLabel(connect.connectControllerP1Text, Translate("multiplayer_connect_p1"));
    SetLabel(connect.connectControllerP2Text, Translate("multiplayer_connect_p2"));
    SetLabel(connect.connectControllerBackText, Translate("main_back"));
    SetLabel(start.p1MPText, Translate("player1"));
    SetLabel(start.p2MPText, Translate("player2"));
    SetLabel(aimChoice.textMPChooseControlMethod, Translate("settings_targeting_desc"));
    SetLabel(start.p1MPAnyKeyText, Translate("press_any_key"));
    SetLabel(start.p2MPAnyKeyText, Translate("press_any_key"));
    SetLabel(aimChoice.player1Text, Translate("player1"));
    SetLabel(aimChoice.player2Text, Translate("player2"));
    SetLabel(pause.screens.quitText, Translate("level_quit"));
    SetLabel(pause.screens.continueText, Translate("level_continue"));
    SetLabel(pause.screens.confirmText, Translate("multiplayer_confirm"));
    SetLabel(result.goLabel, Translate("level_gameover"));
    SetLabel(result.goPointsLabel, Translate("level_gameover_score"));
    SetLabel(result.goAccuracyLabel, Translate("level_gameover_accuracy"));
    SetLabel(result.goFinalScoreLabel, Translate("level_gameover_total"));
    SetLabel(result.goPlayer1Label, Translate("player1"));
    SetLabel(result.goPlayer2Label, Translate("player2"));
    SetLabel(result.tryAgainText, Translate("multiplayer_tryagain"));
    // The winner is known only after the count-up; ShowResult writes this line.
    SetLabel(result.goWinner, "");
    SetLabel(result.goContinueText, Translate("multiplayer_continue"));
    for (auto& [label, key] : extraCaptions) SetLabel(label, Translate(key));
}

// ---------------------------------------------------------------------------------------------
// The start screen

void MultiplayerLevelManager::DisplayStartScreen() {
    auto* gm = GameManager::instance;
    // BeginGame returns at once while the session is in play, so the flag has to be down before
    // the Start button can work.
    if (gm) gm->session.SetInPlay(false);
    // With player 2's controls already known the connect panel is skipped. Otherwise
    // ListenForControllers takes the same two steps as this branch once they are known.
    if (connect.controllersConnected) {
        PickControlMethods();
        if (player2.camera) player2.camera->ConnectController();
        return;
    }
    StartCoroutine(ListenForControllers());
    Show(connect.controllerUI, true);
    Show(start.startUI, false);
    Show(start.startGameButton, false);
    Show(start.backToMenuButton, false);
}

// Waits for connect.controllersConnected, which it reads but never sets, looking once a second. If
// the flag goes up 0.3 seconds after a look, the panel stays for about another 0.7 seconds; Update
// shows the tick meanwhile so that the press does not seem lost.
engine::Routine MultiplayerLevelManager::ListenForControllers() {
    while (!connect.controllersConnected) {
        co_await engine::WaitForSeconds(1);
        Debug::DevLog("Listening for controller to connect...");
    }
    if (auto* gm = GameManager::instance) gm->controllers.DebugInputMapping();
    PickControlMethods();
    if (player2.camera) player2.camera->ConnectController();
}

// Lists the methods in the order their cards appear. With all three offered, a mouse present and
// no accelerometer reading, player 1 gets Touch and LeftStick while player 2 gets LeftStick alone.
// The list is empty without a manager.
std::vector<MultiplayerLevelManager::TargetingType> MultiplayerLevelManager::MethodsFor(int player) const {
    std::vector<TargetingType> out;
    const auto* gm = GameManager::instance;
    if (!gm) return out;
    auto offered = [&](TargetingType t) {
        return std::find(gm->aiming.offered.begin(), gm->aiming.offered.end(), t) != gm->aiming.offered.end();
    };
    // The pointer (mouse or touches) belongs to player 1.
    if (player == 1 && offered(TargetingType::Touch) && engine::InputMapper::Instance().hasMouse())
        out.push_back(TargetingType::Touch);
    // A stick, or the keys standing in for one.
    if (offered(TargetingType::LeftStick)) out.push_back(TargetingType::LeftStick);
    // Tilt only on a device whose accelerometer reports.
    const engine::Vector3 a = engine::Input::acceleration();
    // Gravity gives a working accelerometer a reading even at rest, so exactly zero on all three
    // axes is taken as no sensor. The test is the same for both players.
    if (offered(TargetingType::Tilt) && (a.x != 0 || a.y != 0 || a.z != 0)) out.push_back(TargetingType::Tilt);
    return out;
}

// Rebuilds both players' cards, settles what can be settled without asking, and opens the choice
// panel only if a player with two or more cards has nothing chosen. Otherwise it goes straight on
// to LayoutStartScreen.
void MultiplayerLevelManager::PickControlMethods() {
    Show(connect.controllerUI, false);
    auto* gm = GameManager::instance;
    if (!gm) return;
    bool anyChoice = false;
    for (int player = 1; player <= 2; ++player) {
        const auto methods = MethodsFor(player);
        auto& cards = Cards(player);
        cards.clear();
        const auto& faces = player == 1 ? aimChoice.methodSlotsP1 : aimChoice.methodSlotsP2;
        // Cards stop at the number of slots as well as at the number of methods.
        // ListenForControlMethods relies on this when it uses a card's index to pick a picture
        // from an array of three. A slot without an object still gets its card, with a null face.
        for (std::size_t i = 0; i < methods.size() && i < faces.size(); ++i)
            cards.push_back({methods[i], faces[i] ? faces[i]->GetComponent<engine::Image>() : nullptr});
        // A reference into the manager's aiming settings, so the assignments below are the stored
        // choice itself and not a local copy.
        TargetingType& chosen = player == 1 ? gm->aiming.p1 : gm->aiming.p2;
        // A player with one way to aim has it chosen; a choice from the last match stands.
        if (cards.size() == 1) chosen = cards[0].type;
        // A remembered choice may no longer be possible. If Tilt was chosen before and the sensor
        // now reports nothing, the choice falls back to None and the player is asked again. A
        // player with no cards ends up with None as well.
        const bool stillOffered =
            std::any_of(cards.begin(), cards.end(), [&](const MethodCard& c) { return c.type == chosen; });
        if (!stillOffered) chosen = TargetingType::None;
        if (cards.size() >= 2 && chosen == TargetingType::None) anyChoice = true;
    }
    if (!anyChoice) {
        LayoutStartScreen();
        return;
    }
    ShowMethodCards();
    Show(aimChoice.controlMethodUI, true);
    Show(aimChoice.controlMethodChoice, true);
    StartCoroutine(ListenForControlMethods());
}

// Holds the start screen back until both players have chosen. The choices themselves are made
// elsewhere through gm->aiming; this routine only polls them, so the screen can follow the last
// choice by up to a second.
engine::Routine MultiplayerLevelManager::ListenForControlMethods() {
    aimChoice.isChoosingControlMethod = true;
    // The tilt picture sways, as the device would.
    for (int player = 1; player <= 2; ++player)
        for (std::size_t i = 0; i < Cards(player).size(); ++i)
            if (Cards(player)[i].type == TargetingType::Tilt)
                if (engine::Image* pic = (player == 1 ? aimChoice.methodPicturesP1 : aimChoice.methodPicturesP2)[i]) {
                    const float z = pic->transform().localEulerAngles().z;
                    // The sway runs back and forth between the picture's present angle and 60
                    // degrees further, and goes on until the Kill calls below end it.
                    engine::Tween::RotateTo(pic->gameObject(), {0, 0, z + 60.0f}, 2.0f, engine::Ease::Linear,
                                            engine::LoopType::PingPong);
                }
    // True while some player has cards but no choice. Without a manager it is false, which ends
    // the wait instead of leaving the routine looping for good.
    auto waiting = [this] {
        const auto* gm = GameManager::instance;
        if (!gm) return false;
        // A player without any way to aim can never choose; it does not hold the other up.
        const bool p1 = !aimChoice.methodCardsP1.empty() && gm->aiming.p1 == TargetingType::None;
        const bool p2 = !aimChoice.methodCardsP2.empty() && gm->aiming.p2 == TargetingType::None;
        return p1 || p2;
    };
    while (waiting()) {
        co_await engine::WaitForSeconds(1);
        Debug::DevLog("Listening for players to choose control method...");
    }
    aimChoice.isChoosingControlMethod = false;
    for (engine::Image* pic : aimChoice.methodPicturesP1)
        if (pic) engine::Tween::Kill(pic->gameObject());
    for (engine::Image* pic : aimChoice.methodPicturesP2)
        if (pic) engine::Tween::Kill(pic->gameObject());
    LayoutStartScreen();
}

// The last step of the start phase, reached directly from PickControlMethods or after the choice
// has been made. It closes the choice panels, draws the weapons and opens the screen with the
// Start button.
void MultiplayerLevelManager::LayoutStartScreen() {
    Show(aimChoice.controlMethodUI, false);
    Show(aimChoice.controlMethodChoice, false);
    // The hands must be drawn before BeginGame, which fills the ammunition of whatever weapons
    // they hold.
    SelectRandomWeapons();
    Show(start.backToMenuButton, true);
    Show(start.startGameButton, true);
    Select(scene.eventSystem, start.startGameButton);
    Show(start.startUI, true);
    // Each player's card shows what it plays with.
    const auto* gm = GameManager::instance;
    // For player 1 the mouse wins over a gamepad: aiming by Touch shows the mouse picture even
    // with a pad attached. A null devices pointer counts as no gamepad for either player.
    auto device = [&](int player) {
        if (player == 1 && gm && gm->aiming.p1 == TargetingType::Touch) return "art/ui/tutorial_mouse";
        if (devices && devices->HasGamepad(player)) return "art/ui/tutorial_gamepad";
        return player == 1 ? "art/ui/tutorial_wasd" : "art/ui/tutorial_keyboard";
    };
    if (start.p1MPController) start.p1MPController->sprite = engine::SpriteLibrary::Load(device(1));
    if (start.p2MPController) start.p2MPController->sprite = engine::SpriteLibrary::Load(device(2));
    // Player 2 sees either the gamepad picture or its own keys, never both, so the two objects are
    // switched by opposite values.
    const bool p2Keys = !(devices && devices->HasGamepad(2));
    if (start.p2MPController) start.p2MPController->gameObject().SetActive(!p2Keys);
    Show(start.p2MPKeys, p2Keys);
    // Must come after startUI is shown, because UpdateReadyCaptions returns at once while that
    // screen is hidden.
    UpdateReadyCaptions();
}

// ---------------------------------------------------------------------------------------------
// Starting play and the countdown

void MultiplayerLevelManager::BeginGame() {
    auto* gm = GameManager::instance;
    // After the end, or a second press while the match already runs: nothing.
    if (!gm || gameOver || gm->session.InPlay()) return;
    if (player1.camera) player1.camera->ResetToCenter();
    if (player2.camera) player2.camera->ResetToCenter();
    Select(scene.eventSystem, nullptr);

    // Each timer takes its first delay and then its interval, in seconds. The queue is looked at 2
    // and 5 seconds after Begin, so twice within the six-second countdown. The names are the keys
    // GameOver cancels by; a timer renamed or added here must be changed there too.
    InvokeRepeating(
        "CheckEnemyQueue", [this] { CheckEnemyQueue(); }, 2.0f, 3.0f);
    InvokeRepeating(
        "SpawnAmmoCrate", [this] { SpawnAmmoCrate(); }, 10.0f, 1.0f);
    // This timer first checks for empty weapons at 30 seconds and then at 35, 40 and so on, so
    // hands emptied at 31 seconds are noticed by it at 35.
    InvokeRepeating(
        "CheckEmptyWeapons", [this] { CheckEmptyWeapons(); }, 30.0f, 5.0f);
    InvokeRepeating(
        "IncreaseEnemySpawn", [this] { IncreaseEnemySpawn(); }, engine::Random::Range(1.0f, 10.0f), tuning.spawnDelay);

    // Player 2's slots point at records of their own, so filling one hand does not fill the other
    // and both loops are needed. They run before the refresh calls so that the HUD opens with full
    // counts.
    for (Weapon* w : player1.hand.weapons)
        if (w) w->ammo = w->maxAmmo;
    for (Weapon* w : player2.hand.weapons)
        if (w) w->ammo = w->maxAmmo;
    UpdateHandView(1);
    UpdateHandView(2);
    RefreshAmmoP1();
    RefreshAmmoP2();

    Show(huds.hud, true);
    Show(huds.hudP1, true);
    Show(huds.hudP2, true);
    Show(pause.screens.pauseMenu, false);
    Show(pause.screens.overlay, false);
    Show(start.startUI, false);

    // The clock counts from the start of the countdown, so it has already run six seconds when
    // play begins. PlayHasBegun adds kCountdownSeconds to this same value.
    clock.startTime = Time::timeSinceLevelLoad();
    // In play covers the countdown too: from here Update runs StepPlay and PauseGame works. Code
    // that must wait for the countdown to finish has to ask PlayHasBegun instead.
    gm->session.SetInPlay(true);
    if (scene.audioSource) {
        if (sounds.music) scene.audioSource->clip = sounds.music;
        scene.audioSource->loop = true;
        scene.audioSource->Play();
    }
    countdownRoutine_ = StartCoroutine(ReadySteadyGo());
}

// With a start time of 20 seconds this turns true at 26. A pause does not make it false, but the
// end of the match does.
bool MultiplayerLevelManager::PlayHasBegun() const {
    const auto* gm = GameManager::instance;
    return gm && gm->session.InPlay() && !gameOver && Time::timeSinceLevelLoad() >= clock.startTime + kCountdownSeconds;
}

// The waits add up to 2 + 3 x 1 + 1 = 6 seconds. That sum must stay equal to kCountdownSeconds and
// to the six seconds of the key swallow timers below, or play, crosshairs and fire would open at
// different moments.
engine::Routine MultiplayerLevelManager::ReadySteadyGo() {
    Show(countdown.controlTutorialCanvas, true);
    // The crosshairs wait under the cards until play begins.
    HideCrosshairs(true);
    SetLabel(countdown.readySteadyGoText, Translate("bonus_start1"));
    // Measured on Time::time, not on the level's clock that startTime uses. The last line of this
    // routine sets both timers to 0, which turns the swallowing off.
    player1.keySwallowTimer = player2.keySwallowTimer = Time::time() + 6.0f;
    ShowControlTutorials();
    co_await engine::WaitForSeconds(2);
    for (const char* n : {"3", "2", "1"}) {
        SetLabel(countdown.readySteadyGoText, n);
        if (scene.secondaryAudioSource && sounds.tick) scene.secondaryAudioSource->PlayOneShot(*sounds.tick);
        co_await engine::WaitForSeconds(1);
    }
    SetLabel(countdown.readySteadyGoText, Translate("main_play"));
    if (scene.secondaryAudioSource && sounds.go) scene.secondaryAudioSource->PlayOneShot(*sounds.go);
    co_await engine::WaitForSeconds(1);
    Show(countdown.controlTutorialCanvas, false);
    HideCrosshairs(false);
    player1.keySwallowTimer = player2.keySwallowTimer = 0;
}

void MultiplayerLevelManager::HideCrosshairs(bool hidden) {
    for (CameraMovement* cm : {player1.camera, player2.camera})
        if (cm) cm->crosshairHidden = hidden;
}

// Shows exactly one panel for each player. Player 1's mouse takes priority, so with Touch chosen
// and a pad attached only the mouse panel appears; player 2 has just the pad or the keys.
void MultiplayerLevelManager::ShowControlTutorials() {
    const auto* gm = GameManager::instance;
    const bool p1Pad = devices && devices->HasGamepad(1);
    const bool p2Pad = devices && devices->HasGamepad(2);
    const bool p1Mouse = gm && gm->aiming.p1 == TargetingType::Touch;
    Show(countdown.controlTutorialP1Mouse, p1Mouse);
    Show(countdown.controlTutorialP1Keys, !p1Mouse && !p1Pad);
    Show(countdown.controlTutorialP1Gamepad, !p1Mouse && p1Pad);
    Show(countdown.controlTutorialP2Gamepad, p2Pad);
    Show(countdown.controlTutorialP2Keys, !p2Pad);
}

// ---------------------------------------------------------------------------------------------
// The frame

void MultiplayerLevelManager::Update() {
    // Input is read and then acted on before anything else, so the play step and the captions
    // below work with this frame's presses.
    GetInput();
    ProcessInput();
    UpdateReadyCaptions();
    // Player 2's press answered at once, though the panel goes only at the next look.
    if (connect.controllersConnected && Shown(connect.controllerUI) && !Shown(connect.connectControllerTick)) {
        // Showing the tick also makes the condition above false, so the joining sound plays once
        // and not on every frame.
        Show(connect.connectControllerTick, true);
        if (scene.secondaryAudioSource && playerJoined) scene.secondaryAudioSource->PlayOneShot(*playerJoined);
    }
    auto* gm = GameManager::instance;
    if (!gm) return;
    // Before BeginGame neither branch runs. GameOver clears the in-play flag and sets gameOver
    // together, which moves the frame from play to the count-up.
    if (gm->session.InPlay() && !gameOver) {
        StepPlay();
    } else if (gameOver) {
        StepCountUp();
    }
    // A "controller is back" line goes after a few seconds; a "controller lost" one stays.
    const bool missing = devices && (devices->IsMissing(1) || devices->IsMissing(2));
    // The banner goes only when no player's pad is missing and its time is up. After a loss it
    // therefore stays beyond its four seconds, and with both pads lost it waits for both to
    // return.
    if (Shown(noticeLine.noticeBanner) && !missing && Time::unscaledTime() >= noticeHideAt_) {
        Show(noticeLine.noticeBanner, false);
        SetLabel(noticeLine.pauseNoticeText, "");
    }
}

void MultiplayerLevelManager::StepPlay() {
    TouchAndMouseFiring();
    UpdateGameClock();
    LandCrate();
}

void MultiplayerLevelManager::UpdateGameClock() {
    clock.Set(Time::timeSinceLevelLoad() - clock.startTime);
    SetLabel(huds.uiGameTime, match::ClockText(clock.minutes, clock.seconds));
    SetLabel(huds.uiScoreP1, std::to_string(player1.score.points));
    SetLabel(huds.uiScoreP2, std::to_string(player2.score.points));
}

// The ready flags latch: one press sets them and nothing here clears them again. They only drive
// the captions; BeginGame does not ask for them, so Start works before either player is ready. A
// player without a camera or an input player simply keeps the first caption.
void MultiplayerLevelManager::UpdateReadyCaptions() {
    if (!Shown(start.startUI)) return;
    // Each player sees that its controls work: any press on them turns the card to ready.
    auto pressed = [](const CameraMovement* cm) {
        const engine::Player* p = cm ? cm->inputPlayer() : nullptr;
        return p && p->GetAnyButtonDown();
    };
    if (!readyP1 && pressed(player1.camera)) readyP1 = true;
    if (!readyP2 && pressed(player2.camera)) readyP2 = true;
    SetLabel(start.p1MPAnyKeyText, Translate(readyP1 ? "multiplayer_ready" : "press_any_key"));
    SetLabel(start.p2MPAnyKeyText, Translate(readyP2 ? "multiplayer_ready" : "press_any_key"));
}

// ---------------------------------------------------------------------------------------------
// Pause, exit and restart

void MultiplayerLevelManager::PauseGame() {
    auto* gm = GameManager::instance;
    // Callers need no checks of their own: a focus loss or a lost controller may come at any time,
    // and outside a running match or during a pause this does nothing. The countdown counts as
    // running and can be paused.
    if (!gm || gm->session.Paused() || !gm->session.InPlay() || gameOver) return;
    Debug::DevLog("Pause");
    pause.Pause(gm->session, scene.eventSystem);
}

void MultiplayerLevelManager::ResumeGame() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    Debug::DevLog("Resume");
    pause.Resume(gm->session);
}

void MultiplayerLevelManager::ExitGame() { pause.AskToLeave(scene.eventSystem); }

// Confirming leaves the match for a new one: NewGame reloads this scene. Only BackToMenu loads the
// main menu.
void MultiplayerLevelManager::ConfirmExitGame() {
    Time::SetTimeScale(1);
    NewGame();
}

void MultiplayerLevelManager::CancelConfirmExitGame() { pause.CancelLeave(scene.eventSystem); }

void MultiplayerLevelManager::NewGame() {
    if (auto* gm = GameManager::instance) {
        // The level is drawn before the reload, so the new scene's Start finds multiplayer on and
        // does not draw a second time.
        gm->EnableMultiplayer(true);  // a new level is drawn
        pause.EndPlay(&gm->session);
    } else {
        pause.EndPlay(nullptr);
    }
    // Play may be left from the pause menu with time stopped, so the scale is put back before the
    // scene loads.
    Time::SetTimeScale(1);
    engine::SceneManager::ReloadActiveScene();
}

void MultiplayerLevelManager::BackToMenu() {
    auto* gm = GameManager::instance;
    if (gm) {
        // Leaving for the menu gives up the match's controller assignment and clears both session
        // flags. NewGame does not reassign the controllers, so the next match can go on with the
        // same ones.
        gm->controllers.ReassignControllers(false);
        gm->session.SetInPlay(false);
        gm->session.SetPaused(false);
    }
    Time::SetTimeScale(1);
    MatchDevices::Forget();
    engine::SceneManager::LoadScene("MainMenu");
}

// ---------------------------------------------------------------------------------------------
// Controllers coming and going

void MultiplayerLevelManager::ShowNotice(const std::string& text) {
    SetLabel(noticeLine.noticeText, text);
    SetLabel(noticeLine.pauseNoticeText, text);
    Show(noticeLine.noticeBanner, true);
    // Each notice restarts the time: one shown at 100 seconds of real time may go from 104. Update
    // also holds it back while a pad is missing.
    noticeHideAt_ = engine::Time::unscaledTime() + kNoticeSeconds;
}

void MultiplayerLevelManager::ControllerLost(int player) {
    ShowNotice(Translate(player == 1 ? "multiplayer_controller_lost_p1" : "multiplayer_controller_lost_p2"));
    // The notice is written first so that the pause menu opens with its words in place. On the
    // start screen the pause is refused but the notice still shows.
    PauseGame();
}

// Play is not resumed here; the match stays paused until a player continues it.
void MultiplayerLevelManager::ControllerBack(int player) {
    ShowNotice(Translate(player == 1 ? "multiplayer_controller_back_p1" : "multiplayer_controller_back_p2"));
    // Before player 2 has got past the connect panel the camera is left alone, because
    // ListenForControllers connects it at that point.
    if (player == 2 && player2.camera && connect.controllersConnected) player2.camera->ConnectController();
}

// ---------------------------------------------------------------------------------------------
// The end of the match

void MultiplayerLevelManager::GameOver() {
    Debug::DevLog("Game Over (LM)");
    // More than one thing can end a match, and a second call must not restart the timers, sounds
    // or result.
    if (gameOver) return;
    gameOver = true;
    for (const char* call : {"CheckEnemyQueue", "SpawnAmmoCrate", "CheckEmptyWeapons", "IncreaseEnemySpawn"})
        CancelInvoke(call);
    Invoke(
        "DisplayGameOverScreen", [this] { DisplayGameOverScreen(); }, 2.0f);
    auto* gm = GameManager::instance;
    if (gm) gm->session.SetInPlay(false);
    Show(huds.hud, false);
    Show(huds.hudP1, false);
    Show(huds.hudP2, false);
    // The accuracies are fixed here, and the count-up, the result and the run report all read
    // these stored values.
    player1.score.averageAccuracy = player1.score.Accuracy();
    player2.score.averageAccuracy = player2.score.Accuracy();
    // A caller that ends the match for another reason must set endReason before calling; an empty
    // one is recorded as the splats.
    if (tally.endReason.empty()) tally.endReason = "splats";
    if (scene.audioSource) {
        scene.audioSource->Stop();
        // BeginGame set the music to loop on this same source, so the loop is taken off before the
        // source is used for the end sound.
        scene.audioSource->loop = false;
        if (sounds.scoreUp) scene.audioSource->PlayOneShot(*sounds.scoreUp);
    }
}

void MultiplayerLevelManager::DisplayGameOverScreen() {
    for (engine::Text* t : {result.goAccuracyP1, result.goAccuracyP2, result.goFinalScoreP1, result.goFinalScoreP2,
                            result.goPointsP1, result.goPointsP2, result.goWinner})
        SetLabel(t, "");
    Show(result.goWinnerBand, false);
    Show(result.gameOverUI, true);
}

// Runs on each frame after the end, on its own timer. The empty screen appears at 2 seconds, the
// points count from 5 to 8, the accuracy bonus from 8 to 11, and the result stands from 11 on.
void MultiplayerLevelManager::StepCountUp() {
    const float dt = Time::deltaTime();
    tally.gameOverTimer += dt;
    const float t = tally.gameOverTimer;
    if (t < 5.0f) return;
    if (t >= 11.0f) {
        ShowResult();
        return;
    }
    // Each stage lasts three seconds, so a frame adds dt / 3 of the stage's amount. With 500
    // points and a frame of 0.02 seconds that is 3.33, rounded up to 4, and the total arrives
    // after 125 frames, or 2.5 seconds. Rounding up makes even a tiny score move; the min below
    // stops it from overshooting.
    const float step = dt / 3.0f;
    int inc1 = 0, inc2 = 0;
    if (t < 8.0f) {
        SetLabel(result.goPointsP1, std::to_string(player1.score.points));
        SetLabel(result.goPointsP2, std::to_string(player2.score.points));
        inc1 = CeilInt(static_cast<double>(step) * player1.score.points);
        inc2 = CeilInt(static_cast<double>(step) * player2.score.points);
        tally.totalScoreP1 =
            std::min(SaturatingInt(static_cast<double>(tally.totalScoreP1) + inc1), player1.score.points);
        tally.totalScoreP2 =
            std::min(SaturatingInt(static_cast<double>(tally.totalScoreP2) + inc2), player2.score.points);
        // The flag belongs to the stage, not to a player, so one counting sound serves both
        // totals. It stays silent if neither player has anything to add.
        if (!tally.gameOverCalc1 && (inc1 > 0 || inc2 > 0)) {
            tally.gameOverCalc1 = true;
            StartCoroutine(PlayCountUpSound(scene.secondaryAudioSource, sounds.scoreCounter, 2.5f, 1.0f));
        }
    } else {
        SetLabel(result.goAccuracyP1, match::Percent(player1.score.averageAccuracy));
        SetLabel(result.goAccuracyP2, match::Percent(player2.score.averageAccuracy));
        // Single precision like the rest of the game's numbers.
        const float p1 = static_cast<float>(player1.score.points), p2 = static_cast<float>(player2.score.points);
        inc1 = CeilInt(step * player1.score.averageAccuracy * p1);
        inc2 = CeilInt(step * player2.score.averageAccuracy * p2);
        // The final total is the points plus the points times the accuracy, rounded up. With 500
        // points and an accuracy of 0.75 the cap is 500 + 375 = 875. The sum is made in double and
        // saturated so that a huge score cannot overflow an int.
        const int cap1 =
            SaturatingInt(static_cast<double>(player1.score.points) + std::ceil(player1.score.averageAccuracy * p1));
        const int cap2 =
            SaturatingInt(static_cast<double>(player2.score.points) + std::ceil(player2.score.averageAccuracy * p2));
        tally.totalScoreP1 = std::min(SaturatingInt(static_cast<double>(tally.totalScoreP1) + inc1), cap1);
        tally.totalScoreP2 = std::min(SaturatingInt(static_cast<double>(tally.totalScoreP2) + inc2), cap2);
        if (!tally.gameOverCalc2 && (inc1 > 0 || inc2 > 0)) {
            tally.gameOverCalc2 = true;
            StartCoroutine(PlayCountUpSound(scene.secondaryAudioSource, sounds.scoreCounter, 2.5f, 1.2f));
        }
    }
    SetLabel(result.goFinalScoreP1, std::to_string(tally.totalScoreP1));
    SetLabel(result.goFinalScoreP2, std::to_string(tally.totalScoreP2));
}

std::string MultiplayerLevelManager::WinnerKey() const {
    if (tally.totalScoreP1 > tally.totalScoreP2) return "multiplayer_p1_win";
    if (tally.totalScoreP2 > tally.totalScoreP1) return "multiplayer_p2_win";
    return "multiplayer_draw";
}

void MultiplayerLevelManager::ShowResult() {
    SetLabel(result.goWinner, Translate(WinnerKey()));
    // StepCountUp calls this on every frame from 11 seconds on. Only the winner's line is written
    // again; the flag keeps the run report, the buttons, the selection and the win sound to a
    // single time.
    if (tally.gameOverLoaded) return;
    if (const GameManager* gm = GameManager::instance)
        replay::ReportRunEnd({.kind = replay::RunKind::Match,
                              .level = gm->progress.matchLevel(),
                              .score = tally.totalScoreP1,
                              .kills = player1.score.kills,
                              .accuracy = player1.score.averageAccuracy,
                              .scoreP2 = tally.totalScoreP2,
                              .killsP2 = player2.score.kills,
                              .accuracyP2 = player2.score.averageAccuracy});
    Show(result.goWinnerBand, true);
    tally.gameOverLoaded = true;
    Show(result.goContinueButton, true);
    Show(result.tryAgainButton, true);
    Select(scene.eventSystem, result.tryAgainButton);
    if (scene.secondaryAudioSource) {
        // Cuts off any count-up sound still running and puts the loop and pitch back to plain
        // values, so the win sound is heard once and at its own pitch.
        scene.secondaryAudioSource->Stop();
        scene.secondaryAudioSource->loop = false;
        scene.secondaryAudioSource->SetPitch(1.0f);
        if (sounds.win) scene.secondaryAudioSource->PlayOneShot(*sounds.win);
    }
}

}  // namespace game
