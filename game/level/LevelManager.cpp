// Level play: scene start, the countdown, the frame step, pause and exit, the end of a level
// and the game-over tally.
#include "game/level/LevelManager.h"
#include "game/replay/ReplayDirector.h"

#include "game/level/ControlsCard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/LaunchOptions.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/SafeAreaFit.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/core/Weapon.h"
#include "game/i18n/Translate.h"
#include "game/input/CameraMovement.h"
#include "game/level/LevelText.h"
#include "game/play/ScoreTally.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementNotice.h"
#include "game/services/AchievementsOf.h"
#include "game/uikit/UiKit.h"

namespace game {

using engine::Debug;
using engine::Time;
using level::SetLabel;

// ---------------------------------------------------------------------------------------------
// Creation and scene start

void LevelManager::Awake() {
    player = 0;
    auto* gm = GameManager::instance;
    if (gm) {
        for (engine::GameObject* r : {choice.safeAreaWeapons, result.safeAreaGameOver, countdown.safeAreaReadySteadyGo})
            if (r) FitToSafeArea(r);
    }
    // A level is played hands-off for long stretches (tilting, waiting for chickens).
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    // A player who switches away comes back to the pause menu (PauseGame ignores the weapon
    // choice and the result screens).
    focusPause_.Listen([this] { PauseGame(); });
}

// The listener's callback holds this object, so it has to stop before the object goes.
void LevelManager::OnDestroy() {
    focusPause_.Stop();
    // A level that goes while paused takes its waiting sounds with it (the kept effects source too).
    pause.Stop();
    // The sleep setting belongs to the whole app, not to the scene, so the level hands it back.
    engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting);
}

// Prepares the scene up to the weapon choice; play itself waits for BeginGame. Without a game
// manager nothing is set up, and the other methods that need it look it up again and return early.
void LevelManager::Start() {
    auto* gm = GameManager::instance;
    if (!gm) {
        Debug::Error("LevelScene: no game manager in the scene; the level cannot start");
        return;
    }
    // A level asked for on the command line is played once; later loads follow level select.
    if (auto& launch = LaunchOptions::current(); launch.level >= 0) {
        gm->progress.SetLevel(launch.level);
        launch.level = -1;
    }
    // 1. Registration.
    gm->router.Register(*this);
    // Shot times are measured from the loading of the scene, which starts again at zero. A time
    // kept from the last level, say 90, would hold back automatic fire until this level's time had
    // passed it.
    gm->session.SetLastShotTime(1, 0);

    // 2. The level's background and the crate's resting line.
    if (const Level* lvl = gm->currentLevel()) {
        crateState.ammoBaseline = lvl->walkingEnemyMin;
        Debug::DevLog("Level loaded: " + lvl->levelName + ", attempting to load background: " + lvl->bgSpriteName);
        // When the picture cannot be loaded, the renderer keeps the sprite it already has.
        if (auto* sr = scene.background ? scene.background->GetComponent<engine::SpriteRenderer>() : nullptr)
            if (auto sprite = engine::SpriteLibrary::Load("Images/Levels/" + lvl->bgSpriteName)) sr->sprite = sprite;
    } else {
        Debug::Error("LevelScene: level " + std::to_string(gm->progress.level()) + " is not in the level list");
    }

    // 3. Captions.
    SetLabel(choice.backButtonText, Translate("main_back"));
    SetLabel(choice.startButtonText, Translate("level_start"));
    SetLabel(choice.weaponName, Translate("level_weapon_pick"));
    SetLabel(choice.weaponRoundsLabel, Translate("level_weapon_rounds"));
    SetLabel(choice.weaponDamageLabel, Translate("level_weapon_damage"));
    SetLabel(choice.weaponRPMLabel, Translate("level_weapon_speed"));
    SetLabel(choice.weaponRounds, "0");
    SetLabel(choice.weaponDamage, "0");
    SetLabel(choice.weaponRPM, "0");
    SetLabel(choice.choose3WeaponsText, Translate("level_weapons_choose3"));
    SetLabel(choice.shinoText, Translate("level_help_shino"));
    SetLabel(choice.ammoCrateText, Translate("level_help_crate"));
    SetLabel(pause.screens.quitText, Translate("level_quit"));
    SetLabel(pause.screens.continueText, Translate("level_continue"));
    SetLabel(pause.screens.confirmText, Translate("level_confirm"));
    SetLabel(result.goLabel, Translate("level_gameover"));
    SetLabel(result.goPointsLabel, Translate("level_result_hits"));
    SetLabel(result.goTimeBonusLabel, Translate("level_gameover_time"));
    SetLabel(result.goAccuracyLabel, Translate("level_gameover_accuracy"));
    SetLabel(result.goFinalScoreLabel, Translate("level_gameover_total"));
    SetLabel(result.tryAgainText, Translate("level_gameover_tryagain"));
    SetLabel(result.nextLevelText, Translate("level_continue"));
    SetLabel(result.noEggsText, Translate("level_gameover_noeggs"));

    // 4. Everything but the weapon choice starts hidden.
    Show(result.egg1, false);
    Show(result.egg2, false);
    Show(result.egg3, false);
    // Blanks the caption set a few lines above; ShowLevelResult writes it again if the run earned
    // no egg.
    SetLabel(result.noEggsText, "");
    SetLabel(result.scoreHelpText, "");
    for (engine::GameObject* startsHidden :
         {result.scoreHelpBand, result.nextLevelButton, result.tryAgainButton, result.watchReplayButton, result.panel,
          choice.panel, pause.screens.pauseMenu, hud.hudOverlayPanel, pause.screens.confirmExitMenu, hud.panel,
          countdown.panel})
        Show(startsHidden, false);

    // 5., 6.
    LayoutPickWeapons();
    PopulateSpawnQueue();

    // 7. Crosshair and sound.
    if (auto* cam = engine::Camera::main()) cameraMovement = cam->gameObject().GetComponent<CameraMovement>();
    scene.audioSource = gameObject().GetComponent<engine::AudioSource>();
    // Music volume goes to the main source and effects volume to the second one, so a sound
    // follows the setting of the source it is played on.
    if (scene.audioSource) scene.audioSource->SetVolume(gm->gameData->GetMusicVolume());
    if (scene.secondaryAudioSource) scene.secondaryAudioSource->SetVolume(gm->gameData->GetSoundFXVolume());

    // 9. Controller kind.
    if (gm->controllers.p1Joystick == GameManager::JoystickType::Unknown) {
        Debug::DevLog("Unknown controller type. Detecting...");
        gm->controllers.p1Joystick = gm->controllers.KindOf(player);
    }
}

// ---------------------------------------------------------------------------------------------
// Starting play and the countdown

void LevelManager::BeginGame() {
    // Moves from the weapon choice to play: starts the repeating checks, loads the weapons, swaps
    // the panels and starts the countdown. It sets the session in play, and that is what makes the
    // guard below turn a second call away.
    auto* gm = GameManager::instance;
    if (!gm || gm->session.InPlay() || gameOver) return;  // a second click of start does nothing
    if (cameraMovement) cameraMovement->ResetToCenter();
    if (scene.eventSystem) scene.eventSystem->SetSelectedGameObject(nullptr);

    // These delays count from the click, not from the end of the countdown: the first queue check
    // comes at 2 s, four seconds before the clock starts, and the first check for empty weapons at
    // 30 s, 24 s into play. GameOver cancels the four by name, so a name changed here has to
    // change there too.
    InvokeRepeating(
        "CheckEnemyQueue", [this] { CheckEnemyQueue(); }, 2.0f, tuning.refillEvery);
    InvokeRepeating(
        "SpawnAmmoCrate", [this] { SpawnAmmoCrate(); }, tuning.crateFirstCheck, tuning.crateCheckEvery);
    InvokeRepeating(
        "CheckEmptyWeapons", [this] { CheckEmptyWeapons(); }, 30.0f, 5.0f);
    InvokeRepeating(
        "IncreaseEnemySpawn", [this] { IncreaseEnemySpawn(); }, engine::Random::Range(6.0f, 10.0f), tuning.spawnDelay);

    // Sums the chosen weapons before the wipe joins the hand, so the wipe's rounds are not part of
    // it: loads of 10, 20 and 30 give 60.
    fullLoad = 0;
    for (Weapon* w : hand.weapons) {
        w->ammo = w->maxAmmo;
        fullLoad += w->maxAmmo;
    }
    engine::Image* slots[] = {hud.selectedWeapon0, hud.selectedWeapon1, hud.selectedWeapon2};
    for (std::size_t i = 0; i < 3 && i < hand.weapons.size(); ++i)
        if (slots[i]) slots[i]->sprite = hand.weapons[i]->weaponImage;

    // The wipe is carried like the others: it starts the level with its full load too.
    if (scene.screenWipe)
        if (auto* wipe = scene.screenWipe->GetComponent<Weapon>()) {
            // The wipe goes in last, after the slot pictures are set, so it takes none of the
            // three slots and the chosen weapons keep their indexes from 0.
            wipe->ammo = wipe->maxAmmo;
            hand.weapons.push_back(wipe);
        }
    hand.current = 0;
    RefreshAmmo();

    Show(choice.panel, false);
    Show(hud.panel, true);
    // The six seconds are the waits in ReadySteadyGo added up: 2, then 1 for each of the three
    // numbers, then 1 for the last word. Change one and the other must follow, or play would begin
    // under the card or some time after it has gone.
    clock.startTime = Time::timeSinceLevelLoad() + 6.0f;
    gm->session.SetInPlay(true);
    if (scene.audioSource) {
        if (sounds.music) scene.audioSource->clip = sounds.music;
        scene.audioSource->loop = true;
        scene.audioSource->Play();
    }
    countdownRoutine = StartCoroutine(ReadySteadyGo());
}

// The session is in play from the click on start, so that alone is true during the countdown as
// well; the start time tells the two apart.
bool LevelManager::PlayHasBegun() const {
    const auto* gm = GameManager::instance;
    return gm && gm->session.InPlay() && !gameOver && Time::timeSinceLevelLoad() >= clock.startTime;
}

// Runs beside the frame as a coroutine: each co_await hands control back until its wait is over.
// What is set before the first wait (held notices, hidden crosshair, key timer, swinging picture)
// is undone after the last one.
engine::Routine LevelManager::ReadySteadyGo() {
    // The card of the player's device and way of aiming, with the bindings in force now.
    const auto* gm = GameManager::instance;
    const bool stick = gm && gm->gameData->GetTargetingType() == GameManager::TargetingType::LeftStick;
    if (countdown.controlsCard) countdown.controlsCard->Fill(ControlsCard::PlayerHasGamepad(), stick);
    // Unlock notices wait until the card has gone, and again once the result shows.
    if (AchievementNotice* notice = AchievementNotice::Find()) notice->Hold();
    Show(countdown.panel, true);
    // The crosshair waits under the card until play begins.
    if (cameraMovement) cameraMovement->crosshairHidden = true;
    SetLabel(countdown.readySteadyGoText, Translate("bonus_start1"));
    // Covers the same six seconds as the countdown, but on Time::time(), not the time since the
    // scene loaded; the two must not be mixed.
    keySwallowTimer = Time::time() + 6.0f;
    if (countdown.controlTiltTouch) {
        const engine::Vector3 e = countdown.controlTiltTouch->transform().localEulerAngles();
        // Swings 50 degrees from the angle the picture has now, back and forth with no end of its
        // own, so it is killed when the card goes.
        engine::Tween::RotateTo(*countdown.controlTiltTouch, {0, 0, e.z + 50.0f}, 2.0f, engine::Ease::Linear,
                                engine::LoopType::PingPong);
    }
    co_await engine::WaitForSeconds(2);
    for (const char* n : {"3", "2", "1"}) {
        SetLabel(countdown.readySteadyGoText, n);
        if (scene.secondaryAudioSource && sounds.tick) scene.secondaryAudioSource->PlayOneShot(*sounds.tick);
        co_await engine::WaitForSeconds(1);
    }
    SetLabel(countdown.readySteadyGoText, Translate("main_play"));
    if (scene.secondaryAudioSource && sounds.go) scene.secondaryAudioSource->PlayOneShot(*sounds.go);
    co_await engine::WaitForSeconds(1);
    Show(countdown.panel, false);
    if (cameraMovement) cameraMovement->crosshairHidden = false;
    // Gives back the Hold from the top of the countdown; GameOver takes a new one.
    if (AchievementNotice* notice = AchievementNotice::Find()) notice->Release();
    keySwallowTimer = 0;
    if (countdown.controlTiltTouch) engine::Tween::Kill(*countdown.controlTiltTouch);
}

// ---------------------------------------------------------------------------------------------
// The frame

void LevelManager::Update() {
    // Input comes before the step, so what the player did this frame is already in place when the
    // game moves on.
    GetInput();
    ProcessInput();
    StepFrame();
}

// Three states: in play the game moves, after the end the tally counts, and during the weapon
// choice neither branch runs.
void LevelManager::StepFrame() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    if (gm->session.InPlay() && !gameOver) {
        TouchAndMouseFiring();
        UpdateGameClock();
        LandCrate();
        if (hand.StepFlash(Time::time())) UpdateWeaponSlots();
    } else if (gameOver) {
        StepTally();
    }
}

void LevelManager::UpdateGameClock() {
    // During the countdown the difference is negative and is held at zero. Start clicked at 10 s
    // sets the start time to 16: at 13 s the clock shows 0, at 20 s it shows 4.
    clock.Set(std::max(0.0f, Time::timeSinceLevelLoad() - clock.startTime));
    SetLabel(hud.uiGameTime, level::ClockText(clock.minutes, clock.seconds));
    SetLabel(hud.uiScore, std::to_string(score.points));
}

// ---------------------------------------------------------------------------------------------
// Pause, exit and restart

void LevelManager::PauseGame() {
    // Does nothing outside play or when already paused, so losing the focus under the pause menu
    // does not pause a second time.
    auto* gm = GameManager::instance;
    if (!gm || !gm->session.InPlay() || gm->session.Paused()) return;
    Debug::DevLog("Pause");
    pause.Pause(gm->session, scene.eventSystem);
}

void LevelManager::PauseKey() {
    const auto* gm = GameManager::instance;
    if (gm && gm->session.Paused())
        ResumeGame();
    else
        PauseGame();
}

void LevelManager::ResumeGame() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    Debug::DevLog("Resume");
    pause.Resume(gm->session);
}

// Only opens the question; ConfirmExitGame is what leaves the level, and CancelConfirmExitGame
// takes the question back.
void LevelManager::ExitGame() {
    Debug::DevLog("Exit");
    pause.AskToLeave(scene.eventSystem);
}

void LevelManager::CancelConfirmExitGame() {
    Debug::DevLog("CancelConfirmExit");
    pause.CancelLeave(scene.eventSystem);
}

void LevelManager::ConfirmExitGame() {
    Debug::DevLog("ConfirmExit");
    // The time scale is not part of the scene, so it is set back to normal before the next one
    // loads.
    Time::SetTimeScale(1);
    // The player leaves the level: what waited under the pause menu is not heard again.
    auto* gm = GameManager::instance;
    pause.EndPlay(gm ? &gm->session : nullptr);
    engine::SceneManager::LoadScene("LevelSelectScene");
}

void LevelManager::NewGame() {
    if (auto* gm = GameManager::instance) {
        // The same level again: its weapon choice opens with this play's weapons chosen.
        std::vector<int> chosen;
        // The wipe is left out because BeginGame adds it to the hand itself; kept here, it would
        // come back as one of the chosen weapons.
        for (const Weapon* w : hand.weapons)
            if (!w->isScreenWipe) chosen.push_back(w->index);
        gm->progress.KeepWeaponsForRetry(std::move(chosen));
        pause.EndPlay(&gm->session);
    }
    engine::SceneManager::ReloadActiveScene();
}

void LevelManager::BackToLevelSelect() {
    // The flag is set in StoreLevelResult, when a run earns the final level its first egg.
    engine::SceneManager::LoadScene(completedSinglePlayerCampaign ? "CompletedScene" : "LevelSelectScene");
}

void LevelManager::WatchReplay() {
    replay::WatchLast(replay::RunKind::Level, completedSinglePlayerCampaign ? "CompletedScene" : "LevelSelectScene");
}

// Each call asks for one egg more, up to three; GameOver turns the number into points, in
// development builds alone.
void LevelManager::DebugEggAward() { debugEggOverride = std::min(3, debugEggOverride + 1); }

void LevelManager::ButtonDebug() {
    engine::GameObject* sel = scene.eventSystem ? scene.eventSystem->currentSelectedGameObject() : nullptr;
    Debug::DevLog("CURRENTLY SELECTED: " + (sel ? sel->name : std::string("null")));
}

// ---------------------------------------------------------------------------------------------
// Ending the level

void LevelManager::GameOver() {
    // Ends the level once; the flag turns later calls away. The order below counts: debug points
    // first, then the accuracy, then the stored total, because each is worked out from the one
    // before. The flag also sends StepFrame to the tally from now on, while the panel follows two
    // seconds later.
    Debug::DevLog("Game Over (LM)");
    if (gameOver) return;
    gameOver = true;
    // The same names BeginGame gave its repeating calls; one left out would go on running behind
    // the result.
    for (const char* call : {"CheckEnemyQueue", "SpawnAmmoCrate", "CheckEmptyWeapons", "IncreaseEnemySpawn"})
        CancelInvoke(call);
    if (AchievementNotice* notice = AchievementNotice::Find()) notice->Hold();
    CheckForAchievements();
    auto* gm = GameManager::instance;
    if (gm && Debug::isDevelopmentBuild() && debugEggOverride >= 1 && debugEggOverride <= 3)
        score.points += gm->progress.ScoreNeededForEggs(debugEggOverride, gm->progress.level());
    Invoke(
        "DisplayGameOverScreen", [this] { DisplayGameOverScreen(); }, 2.0f);
    if (gm) gm->session.SetInPlay(false);
    Show(hud.panel, false);
    // TallyShares and StepTally both read this value, so it has to be set before the total is
    // stored.
    score.averageAccuracy = score.Accuracy();
    // The result is kept the moment the level ends: the tally only shows it, and a player who
    // closes the game while it counts loses nothing.
    StoreLevelResult(TallyShares().total);
    if (scene.audioSource) {
        scene.audioSource->Stop();
        scene.audioSource->loop = false;
        if (sounds.scoreUp) scene.audioSource->PlayOneShot(*sounds.scoreUp);
    }
}

// The first reason stays: once the level is over, a later call cannot change the title that
// DisplayGameOverScreen picks two seconds afterwards.
void LevelManager::EndLevel(LevelEnd how) {
    if (!gameOver) levelEnd = how;
    GameOver();
}

void LevelManager::DisplayGameOverScreen() {
    // The rows start blank and fill one after another. This runs at 2 s and the tally writes its
    // first row at 5 s, so nothing counted is wiped.
    SetLabel(result.goAccuracy, "");
    SetLabel(result.goFinalScore, "");
    SetLabel(result.goPoints, "");
    SetLabel(result.goTimeBonus, "");
    SetLabel(result.goAccuracyPoints, "");
    SetLabel(result.goTimeBonusPoints, "");
    // The title says how the level ended; an egg earned turns it into a win when the tally ends.
    SetLabel(result.goLabel, Translate(levelEnd == LevelEnd::OutOfAmmo       ? "level_result_outofammo"
                                       : levelEnd == LevelEnd::CoveredInEggs ? "level_result_covered"
                                                                             : "level_gameover"));
    Show(result.panel, true);
    Debug::DevLog("Game Over (Show UI)");
}

void LevelManager::CheckForAchievements() {
    if (auto* gm = GameManager::instance; gm && AchievementsOf(*gm)) AchievementsOf(*gm)->ProcessAwardQueue();
}

// Counts the total up in three stages of three seconds, by the time since the level ended: points
// from 5 to 8 s, accuracy bonus from 8 to 11 s, time bonus from 11 to 14 s. After that the result
// is shown.
void LevelManager::StepTally() {
    const float dt = Time::deltaTime();
    tally.gameOverTimer += dt;
    if (tally.gameOverTimer < 5.0f) return;
    // A stage whose frames ran out before its whole share was counted adds the rest as the next
    // begins: the total shown at the end is the one stored when the level ended.
    if (tally.gameOverTimer >= 8.0f) FinishTallyStage(0);
    if (tally.gameOverTimer >= 11.0f) FinishTallyStage(1);
    if (tally.gameOverTimer >= 14.0f) {
        FinishTallyStage(2);
        // This branch is reached in each frame after 14 s; the flag lets the result, with its
        // sound, come once.
        if (!tally.gameOverScoreCalculated) {
            tally.gameOverScoreCalculated = true;
            ShowLevelResult();
        }
        return;
    }
    // Single-precision like the rest of the game's numbers: 0.8 x 12000 is 9600, not 9601.
    const float P = static_cast<float>(score.points), A = score.averageAccuracy, T = clock.elapsed,
                B = tuning.pointsBonusPerSecond;
    // The part of a three-second stage that this frame covers. At 60 frames a second, 12000 points
    // give 66.7 a frame, rounded up to 67, so a stage tends to reach its cap a little early and
    // then stand still.
    const float step = dt / 3.0f;
    const float accuracyBonus = std::ceil(A * P), timeBonus = std::ceil(T * B);
    int increment = 0;
    int cap = 0;
    float pitch = 1.0f;
    bool* flag = nullptr;
    int* added = nullptr;  // the stage's own share of the total
    if (tally.gameOverTimer < 8.0f) {
        increment = CeilInt(step * P);
        cap = score.points;
        flag = &tally.gameOverCalc1;
        added = &tally.tallyPoints;
    } else if (tally.gameOverTimer < 11.0f) {
        SetLabel(result.goAccuracy, fmt::format("{}%", static_cast<int>(std::lround(A * 100.0f))));
        increment = CeilInt(step * (A * P));
        // Caps are for the running total, not for the stage alone: 12000 points at 0.8 accuracy
        // stop the second stage at 21600. The sum is made in double so that a huge score saturates
        // instead of overflowing.
        cap = SaturatingInt(static_cast<double>(score.points) + accuracyBonus);
        pitch = 1.2f;
        flag = &tally.gameOverCalc2;
        added = &tally.tallyAccuracyBonus;
    } else {
        SetLabel(result.goTimeBonus, level::ClockText(clock.minutes, clock.seconds));
        increment = CeilInt(step * (T * B));
        cap = SaturatingInt(static_cast<double>(score.points) + accuracyBonus + timeBonus);
        pitch = 1.4f;
        flag = &tally.gameOverCalc3;
        added = &tally.tallyTimeBonus;
    }
    // The row gets what really went into the total, not the increment: at 11980 with 67 to add and
    // a cap of 12000, it gets 20.
    const int before = tally.totalScore;
    tally.totalScore = std::min(SaturatingInt(static_cast<double>(tally.totalScore) + increment), cap);
    *added = SaturatingInt(static_cast<double>(*added) + (static_cast<double>(tally.totalScore) - before));
    // Each row counts up with the total: what a row shows is what it put into the total.
    if (added == &tally.tallyPoints) SetLabel(result.goPoints, level::Points(tally.tallyPoints));
    if (added == &tally.tallyAccuracyBonus)
        SetLabel(result.goAccuracyPoints, "+" + level::Points(tally.tallyAccuracyBonus));
    if (added == &tally.tallyTimeBonus) SetLabel(result.goTimeBonusPoints, "+" + level::Points(tally.tallyTimeBonus));
    SetLabel(result.goFinalScore, level::Points(tally.totalScore));
    // One sound per stage; a stage with nothing to add stays silent.
    if (increment > 0 && !*flag) {
        *flag = true;
        StartCoroutine(PlayCountUpSound(scene.secondaryAudioSource, sounds.scoreCounter, 2.5f, pitch));
    }
}

// Works out the three shares at once, for storing. The formulas and the rounding up must match
// those in StepTally, or the total counted on the screen would part from the stored one.
LevelManager::TallyParts LevelManager::TallyShares() const {
    // Single-precision like the rest of the game's numbers: 0.8 x 12000 is 9600, not 9601.
    const float P = static_cast<float>(score.points), A = score.averageAccuracy, T = clock.elapsed,
                B = tuning.pointsBonusPerSecond;
    TallyParts parts;
    parts.share = {score.points, SaturatingInt(std::ceil(A * P)), SaturatingInt(std::ceil(T * B))};
    parts.total = SaturatingInt(static_cast<double>(parts.share[0]) + parts.share[1] + parts.share[2]);
    return parts;
}

// Tops a stage up to its full share: with 9500 of 9600 counted it adds 100 to both the row and the
// total. StepTally calls it in each frame once the stage's time is over, and the early return
// makes the repeats cost nothing.
void LevelManager::FinishTallyStage(int stage) {
    const TallyParts parts = TallyShares();
    int* added[] = {&tally.tallyPoints, &tally.tallyAccuracyBonus, &tally.tallyTimeBonus};
    int& mine = *added[stage];
    const int share = parts.share[static_cast<std::size_t>(stage)];
    if (mine >= share) return;
    tally.totalScore = SaturatingInt(static_cast<double>(tally.totalScore) + (share - mine));
    mine = share;
    if (stage == 0) SetLabel(result.goPoints, level::Points(tally.tallyPoints));
    if (stage == 1) {
        SetLabel(result.goAccuracy, fmt::format("{}%", static_cast<int>(std::lround(score.averageAccuracy * 100.0f))));
        SetLabel(result.goAccuracyPoints, "+" + level::Points(tally.tallyAccuracyBonus));
    }
    if (stage == 2) {
        SetLabel(result.goTimeBonus, level::ClockText(clock.minutes, clock.seconds));
        SetLabel(result.goTimeBonusPoints, "+" + level::Points(tally.tallyTimeBonus));
    }
    SetLabel(result.goFinalScore, level::Points(tally.totalScore));
}

// ---------------------------------------------------------------------------------------------
// Storing the result

void LevelManager::StoreFinalLevelScore() {
    StoreLevelResult(tally.totalScore);
    ShowLevelResult();
}

// Hands the run to the replay, keeps the score if it is a new best, records achievements and
// saves. It also leaves resultScore_ and bestBefore_ behind for ShowLevelResult, which in the
// normal course runs some twelve seconds after the panel opens.
void LevelManager::StoreLevelResult(int total) {
    auto* gm = GameManager::instance;
    if (!gm) return;
    const int L = gm->progress.level();
    const int n1 = gm->progress.ScoreNeededForEggs(1, L);
    const int n3 = gm->progress.ScoreNeededForEggs(3, L);
    resultScore_ = total;
    replay::ReportRunEnd({.kind = replay::RunKind::Level,
                          .level = L,
                          .score = total,
                          .eggs = gm->progress.EggsForScore(total, L),
                          .kills = score.kills,
                          .accuracy = score.averageAccuracy});
    // Read before the new score is written; afterwards the old best is gone and no run could be
    // told from a new record.
    bestBefore_ = gm->GetLevelScore(L);
    if (bestBefore_ < total) gm->SetLevelScore(L, total);
    // True just when this run lifts the final level over its first egg. If that takes 5000, a best
    // of 4000 and a run of 6000 count; a best of 5500 and the same run do not.
    if (gm->progress.IsFinalLevel() && bestBefore_ < n1 && total >= n1) completedSinglePlayerCampaign = true;
    // Comes after the score is stored, because the check for all levels reads the stored scores,
    // this level's included. The save comes last so that it holds both.
    RecordResultAchievements(L, total >= n3, total >= n1);
    if (gm->saveLoad) gm->saveLoad->PerformAutoSave();
}

void LevelManager::ShowLevelResult() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    const int L = gm->progress.level();
    // The score stored at the end of the level is used here, not the tally's running total.
    const int S = resultScore_;
    const int old = bestBefore_;
    const int n1 = gm->progress.ScoreNeededForEggs(1, L);
    const int n2 = gm->progress.ScoreNeededForEggs(2, L);
    const int n3 = gm->progress.ScoreNeededForEggs(3, L);

    Show(result.tryAgainButton, true);
    // The buttons go by the best score ever, the eggs further down by this run alone. With 5000
    // needed, an old best of 7000 and a run of 3000, the player may continue but sees no egg.
    const int best = std::max(old, S);
    if (best < n1) {
        SetLabel(result.scoreHelpText,
                 Translate("level_gameover_lowscore1") + " " + level::Points(n1) + " " +
                     Translate("level_gameover_lowscore2"),
                 Palette::kWarningRed);
        // Another go is the first offer; level select stands beside it.
        SetLabel(result.nextLevelText, Translate("level_gameover_levelselect"));
        Show(result.nextLevelButton, true);
        if (scene.eventSystem) scene.eventSystem->SetSelectedGameObject(result.tryAgainButton);
    } else {
        SetLabel(result.nextLevelText, Translate("level_continue"));
        Show(result.nextLevelButton, true);
        if (scene.eventSystem) scene.eventSystem->SetSelectedGameObject(result.nextLevelButton);
        // Only a score above the stored best is a new one (an equal score changes nothing).
        if (S > old) SetLabel(result.scoreHelpText, Translate("level_gameover_highscore"), engine::Color::green());
    }
    // Start left the help text empty, so a run that passes without a new best shows no band.
    Show(result.scoreHelpBand, result.scoreHelpText && !result.scoreHelpText->text.empty());
    Show(result.watchReplayButton, replay::CanWatchLast(replay::RunKind::Level));
    // The shown buttons share their row evenly.
    std::vector<engine::GameObject*> row;
    // Reads which buttons are active, so it must come after the Show calls above.
    for (engine::GameObject* b : {result.tryAgainButton, result.watchReplayButton, result.nextLevelButton})
        if (b && b->activeSelf()) row.push_back(b);
    const float width = row.size() == 3 ? 380.0f : 460.0f, gap = row.size() == 3 ? 420.0f : 540.0f;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (auto* rt = row[i]->GetComponent<engine::RectTransform>()) {
            // Centres the row on zero: three buttons stand at -420, 0 and 420, two at -270 and
            // 270. The gaps leave 40 units between three buttons and 80 between two.
            rt->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(row.size() - 1) / 2.0f) * gap;
            rt->sizeDelta.x = width;
        }
        // Left and right go to the shown neighbours.
        if (auto* b = row[i]->GetComponent<engine::Button>()) {
            // The ends of the row get null, so no link leads to a hidden button.
            b->navigation.selectOnLeft = i > 0 ? row[i - 1]->GetComponent<engine::Button>() : nullptr;
            b->navigation.selectOnRight = i + 1 < row.size() ? row[i + 1]->GetComponent<engine::Button>() : nullptr;
        }
    }

    const bool oneEgg = S >= n1;
    if (!oneEgg) {
        SetLabel(result.noEggsText, Translate("level_gameover_noeggs"));
    } else {
        Show(result.egg1, true);
        SetLabel(result.noEggsText, "");
        // Replaces the title DisplayGameOverScreen chose, whatever ended the level.
        SetLabel(result.goLabel, Translate("level_result_complete"));
    }
    if (S >= n2) Show(result.egg2, true);
    const bool threeEggs = S >= n3;
    if (threeEggs) Show(result.egg3, true);

    if (scene.secondaryAudioSource) {
        const engine::AudioClip* verdict = threeEggs ? sounds.winThreeEggs : oneEgg ? sounds.win : sounds.lose;
        scene.secondaryAudioSource->loop = false;
        // The counting sounds were started with this source at pitches of up to 1.4; the verdict
        // needs the normal one.
        scene.secondaryAudioSource->SetPitch(1.0f);
        if (verdict) scene.secondaryAudioSource->PlayOneShot(*verdict);
    }
}

// Judges one finished run. The caller passes the egg results in and must have stored the score
// already.
void LevelManager::RecordResultAchievements(int L, bool threeEggs, bool oneEgg) {
    auto* gm = GameManager::instance;
    auto* ach = gm ? AchievementsOf(*gm) : nullptr;
    if (!ach) return;
    if (L == 0 && oneEgg) ach->RecordProgress("level1", 1, false);
    if (threeEggs) {
        bool all = true;
        // A single level below three eggs is enough to fail; the scan runs only when this run
        // earned three itself.
        for (int i = 0; i < static_cast<int>(gm->progress.levelCount()); ++i)
            if (gm->GetLevelScoreInEggs(i) < 3) all = false;
        if (all) ach->RecordProgress("all_levels", 1, false);
    }
    // Both accuracy awards need at least 11 entries in the shot list, so a few lucky or wild shots
    // decide nothing.
    if (score.shots.size() > 10 && score.averageAccuracy >= 0.95f) ach->RecordProgress("marksmen", 1, false);
    if (score.shots.size() > 10 && score.averageAccuracy <= 0.1f) ach->RecordProgress("bad", 1, false);
}

}  // namespace game
