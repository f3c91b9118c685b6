// Level play: scene start, the countdown, the frame step, pause and exit, the end of a level
// and the game-over tally.
#include "game/level/LevelManager.h"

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
#include "game/input/CameraMovement.h"
#include "game/LaunchOptions.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/core/Weapon.h"
#include "game/level/LevelText.h"
#include "game/services/AchievementController.h"

namespace game {

using engine::Debug;
using engine::Time;
using level::SetLabel;
using level::Str;

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

int SaturatingInt(double v) {
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int CeilInt(double v) { return SaturatingInt(std::ceil(v)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and scene start

void LevelManager::Awake() {
    player = 0;
    auto* gm = GameManager::instance;
    if (gm) {
        for (engine::GameObject* r : {safeAreaWeapons, safeAreaGameOver, safeAreaReadySteadyGo})
            if (r) gm->ApplySafeAreaScalingToRect(r);
    }
    // A level is played hands-off for long stretches (tilting, waiting for chickens).
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

void LevelManager::OnDestroy() { engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting); }

void LevelManager::Start() {
    auto* gm = GameManager::instance;
    if (!gm) {
        Debug::Error("LevelScene: no game manager in the scene; the level cannot start");
        return;
    }
    // A level asked for on the command line is played once; later loads follow level select.
    if (auto& launch = LaunchOptions::current(); launch.level >= 0) {
        gm->SetLevel(launch.level);
        launch.level = -1;
    }
    // 1. Registration.
    gm->SetNewScene("LevelManager", this);
    gm->lastShotTimeP1 = 0;

    // 2. The level's background and the crate's resting line.
    if (const Level* lvl = gm->currentLevel()) {
        ammoBaseline = lvl->walkingEnemyMin;
        Debug::DevLog("Level loaded: " + lvl->levelName + ", attempting to load background: " + lvl->bgSpriteName);
        if (auto* sr = background ? background->GetComponent<engine::SpriteRenderer>() : nullptr)
            if (auto sprite = engine::SpriteLibrary::Load("Images/Levels/" + lvl->bgSpriteName)) sr->sprite = sprite;
    } else {
        Debug::Error("LevelScene: level " + std::to_string(gm->level) + " is not in the level list");
    }

    // 3. Captions.
    SetLabel(backButtonText, Str("main_back"));
    SetLabel(startButtonText, Str("level_start"));
    SetLabel(weaponName, Str("level_weapon_pick"));
    SetLabel(weaponRoundsLabel, Str("level_weapon_rounds"));
    SetLabel(weaponDamageLabel, Str("level_weapon_damage"));
    SetLabel(weaponRPMLabel, Str("level_weapon_speed"));
    SetLabel(weaponRounds, "0");
    SetLabel(weaponDamage, "0");
    SetLabel(weaponRPM, "0");
    SetLabel(choose3WeaponsText, Str("level_weapons_choose3"));
    SetLabel(shinoText, Str("level_help_shino"));
    SetLabel(ammoCrateText, Str("level_help_crate"));
    SetLabel(quitText, Str("level_quit"));
    SetLabel(continueText, Str("level_continue"));
    SetLabel(confirmText, Str("level_confirm"));
    SetLabel(goLabel, Str("level_gameover"));
    SetLabel(goPointsLabel, Str("level_gameover_score"));
    SetLabel(goTimeBonusLabel, Str("level_gameover_time"));
    SetLabel(goAccuracyLabel, Str("level_gameover_accuracy"));
    SetLabel(goFinalScoreLabel, Str("level_gameover_total"));
    SetLabel(tryAgainText, Str("level_gameover_tryagain"));
    SetLabel(nextLevelText, Str("level_continue"));
    SetLabel(noEggsText, Str("level_gameover_noeggs"));

    // 4. Everything but the weapon choice starts hidden.
    Show(egg1, false);
    Show(egg2, false);
    Show(egg3, false);
    SetLabel(noEggsText, "");
    SetLabel(scoreHelpText, "");
    for (engine::GameObject* go : {scoreHelpBand, nextLevelButton, tryAgainButton, canvasUI, weaponChoiceUI, pauseMenu,
                                   hudOverlayPanel, confirmExitMenu, hud, readySteadyGoUI})
        Show(go, false);

    // 5., 6.
    LayoutPickWeapons();
    PopulateSpawnQueue();

    // 7. Crosshair and sound.
    if (auto* cam = engine::Camera::main()) cameraMovement = cam->gameObject().GetComponent<CameraMovement>();
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->SetVolume(gm->gameData->GetMusicVolume());
    if (secondaryAudioSource) secondaryAudioSource->SetVolume(gm->gameData->GetSoundFXVolume());

    // 8. Touch tutorial captions.
    SetLabel(controlTouchChangeWeapon, Str("control_changeweapon"));
    SetLabel(controlTouchFire, Str("control_fire"));
    SetLabel(controlTouchMoveTarget, Str("control_movetarget"));
    SetLabel(controlTouchPause, Str("control_pause"));

    // 9. Controller kind.
    if (gm->p1Joystick == GameManager::JoystickType::Unknown) {
        Debug::DevLog("Unknown controller type. Detecting...");
        gm->p1Joystick = gm->GetControllerTypeForPlayer(player);
    }
}

// ---------------------------------------------------------------------------------------------
// Starting play and the countdown

void LevelManager::BeginGame() {
    auto* gm = GameManager::instance;
    if (!gm || gm->gamePlayInProgress || gameOver) return;  // a second click of start does nothing
    if (cameraMovement) cameraMovement->ResetToCenter();
    if (eventSystem) eventSystem->SetSelectedGameObject(nullptr);

    InvokeRepeating("CheckEnemyQueue", [this] { CheckEnemyQueue(); }, 2.0f, 3.0f);
    InvokeRepeating("SpawnAmmoCrate", [this] { SpawnAmmoCrate(); }, crateFirstCheck, crateCheckEvery);
    InvokeRepeating("CheckEmptyWeapons", [this] { CheckEmptyWeapons(); }, 30.0f, 5.0f);
    InvokeRepeating("IncreaseEnemySpawn", [this] { IncreaseEnemySpawn(); }, engine::Random::Range(6.0f, 10.0f),
                    spawnDelay);

    for (Weapon* w : selectedWeapons) w->ammo = w->maxAmmo;
    engine::Image* slots[] = {selectedWeapon0, selectedWeapon1, selectedWeapon2};
    for (std::size_t i = 0; i < 3 && i < selectedWeapons.size(); ++i)
        if (slots[i]) slots[i]->sprite = selectedWeapons[i]->weaponImage;

    if (screenWipe)
        if (auto* wipe = screenWipe->GetComponent<Weapon>()) selectedWeapons.push_back(wipe);
    currentWeapon = 0;
    RefreshAmmo();

    Show(weaponChoiceUI, false);
    Show(hud, true);
    gameStartTime = Time::timeSinceLevelLoad() + 6.0f;
    gm->gamePlayInProgress = true;
    if (audioSource) {
        if (levelMusic) audioSource->clip = levelMusic;
        audioSource->loop = true;
        audioSource->Play();
    }
    countdownRoutine = StartCoroutine(ReadySteadyGo());
}

engine::Routine LevelManager::ReadySteadyGo() {
    Show(controlTutorialTouch, true);
    for (engine::GameObject* p : {controlTutorialStandalone, controlTutorialTVOS, controlTutorialPS4,
                                  controlTutorialPSVita, controlTutorialSwitch, controlTutorialXbox})
        Show(p, false);
    Show(readySteadyGoUI, true);
    SetLabel(readySteadyGoText, Str("bonus_start1"));
    keySwallowTimer = Time::time() + 6.0f;
    if (controlTiltTouch) {
        const engine::Vector3 e = controlTiltTouch->transform().localEulerAngles();
        engine::Tween::RotateTo(*controlTiltTouch, {0, 0, e.z + 50.0f}, 2.0f, engine::Ease::Linear,
                                engine::LoopType::PingPong);
    }
    co_await engine::WaitForSeconds(2);
    for (const char* n : {"3", "2", "1"}) {
        SetLabel(readySteadyGoText, n);
        if (secondaryAudioSource && tick) secondaryAudioSource->PlayOneShot(*tick);
        co_await engine::WaitForSeconds(1);
    }
    SetLabel(readySteadyGoText, Str("main_play"));
    if (secondaryAudioSource && go) secondaryAudioSource->PlayOneShot(*go);
    co_await engine::WaitForSeconds(1);
    Show(readySteadyGoUI, false);
    keySwallowTimer = 0;
    if (controlTiltTouch) engine::Tween::Kill(*controlTiltTouch);
}

// ---------------------------------------------------------------------------------------------
// The frame

void LevelManager::Update() {
    GetInput();
    ProcessInput();
    StepFrame();
}

void LevelManager::StepFrame() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    if (gm->gamePlayInProgress && !gameOver) {
        TouchAndMouseFiring();
        UpdateGameClock();
        LandCrate();
    } else if (gameOver) {
        StepTally();
    }
}

void LevelManager::UpdateGameClock() {
    gameTimer = std::max(0.0f, Time::timeSinceLevelLoad() - gameStartTime);
    minutes = std::floor(gameTimer / 60.0f);
    seconds = std::floor(std::fmod(gameTimer, 60.0f));
    SetLabel(uiGameTime, level::ClockText(minutes, seconds));
    SetLabel(uiScore, std::to_string(levelScore));
}

// ---------------------------------------------------------------------------------------------
// Pause, exit and restart

void LevelManager::PauseGame() {
    auto* gm = GameManager::instance;
    if (!gm || !gm->gamePlayInProgress || gm->gamePaused) return;
    Debug::DevLog("Pause");
    Time::SetTimeScale(0);
    Show(pauseMenu, true);
    Show(hudOverlayPanel, true);
    if (eventSystem) eventSystem->SetSelectedGameObject(pauseMenuContinueButton);
    gm->gamePaused = true;
    if (audioSource) audioSource->Pause();
}

void LevelManager::ResumeGame() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    Debug::DevLog("Resume");
    Show(pauseMenu, false);
    Show(hudOverlayPanel, false);
    Show(confirmExitMenu, false);
    Time::SetTimeScale(1);
    gm->gamePaused = false;
    if (audioSource) audioSource->UnPause();
}

void LevelManager::ExitGame() {
    Debug::DevLog("Exit");
    Show(pauseMenu, false);
    Show(confirmExitMenu, true);
    if (eventSystem) eventSystem->SetSelectedGameObject(confirmExitNoButton);
}

void LevelManager::CancelConfirmExitGame() {
    Debug::DevLog("CancelConfirmExit");
    Show(pauseMenu, true);
    Show(confirmExitMenu, false);
    if (eventSystem) eventSystem->SetSelectedGameObject(pauseMenuContinueButton);
}

void LevelManager::ConfirmExitGame() {
    Debug::DevLog("ConfirmExit");
    Time::SetTimeScale(1);
    NewGame();
}

void LevelManager::NewGame() {
    if (auto* gm = GameManager::instance) {
        gm->gamePlayInProgress = false;
        gm->gamePaused = false;
        gm->lastShotTimeP1 = 0;
        gm->lastShotTimeP2 = 0;
    }
    engine::SceneManager::ReloadActiveScene();
}

void LevelManager::BackToLevelSelect() {
    engine::SceneManager::LoadScene(completedSinglePlayerCampaign ? "CompletedScene" : "LevelSelectScene");
}

void LevelManager::DebugEggAward() { debugEggOverride = std::min(3, debugEggOverride + 1); }

void LevelManager::ButtonDebug() {
    engine::GameObject* sel = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
    Debug::DevLog("CURRENTLY SELECTED: " + (sel ? sel->name : std::string("null")));
}

// ---------------------------------------------------------------------------------------------
// Ending the level

void LevelManager::GameOver() {
    Debug::DevLog("Game Over (LM)");
    if (gameOver) return;
    gameOver = true;
    for (const char* call : {"CheckEnemyQueue", "SpawnAmmoCrate", "CheckEmptyWeapons", "IncreaseEnemySpawn"})
        CancelInvoke(call);
    CheckForAchievements();
    auto* gm = GameManager::instance;
    if (gm && Debug::isDevelopmentBuild() && debugEggOverride >= 1 && debugEggOverride <= 3)
        levelScore += gm->ScoreNeededForEggCountAtLevel(debugEggOverride, gm->level);
    Invoke("DisplayGameOverScreen", [this] { DisplayGameOverScreen(); }, 2.0f);
    if (gm) gm->gamePlayInProgress = false;
    Show(hud, false);
    avAccuracy = AverageAccuracy();
    if (audioSource) {
        audioSource->Stop();
        audioSource->loop = false;
        if (gameOverScoreUp) audioSource->PlayOneShot(*gameOverScoreUp);
    }
}

void LevelManager::DisplayGameOverScreen() {
    SetLabel(goAccuracy, "");
    SetLabel(goFinalScore, "");
    SetLabel(goPoints, "");
    SetLabel(goTimeBonus, "");
    Show(canvasUI, true);
    Debug::DevLog("Game Over (Show UI)");
}

float LevelManager::AverageAccuracy() const {
    if (accuracy.empty()) return 0;
    double sum = 0;
    for (float a : accuracy) sum += a;
    return static_cast<float>(sum / static_cast<double>(accuracy.size()));
}

void LevelManager::CheckForAchievements() {
    if (auto* gm = GameManager::instance; gm && gm->achievementsController)
        gm->achievementsController->ProcessAwardQueue();
}

engine::Routine LevelManager::PlayGameOverScoreSoundEffect(float duration, float pitch) {
    if (!secondaryAudioSource || !audioScoreCounter) co_return;
    secondaryAudioSource->clip = audioScoreCounter;
    secondaryAudioSource->loop = true;
    secondaryAudioSource->SetPitch(pitch);
    secondaryAudioSource->Play();
    co_await engine::WaitForSeconds(duration);
    secondaryAudioSource->Stop();
}

void LevelManager::StepTally() {
    const float dt = Time::deltaTime();
    gameOverTimer += dt;
    if (gameOverTimer < 5.0f) return;
    if (gameOverTimer >= 14.0f) {
        if (!gameOverScoreCalculated) {
            gameOverScoreCalculated = true;
            StoreFinalLevelScore();
        }
        return;
    }
    // Single-precision like the rest of the game's numbers: 0.8 x 12000 is 9600, not 9601.
    const float P = static_cast<float>(levelScore), A = avAccuracy, T = gameTimer, B = pointsBonusPerSecond;
    const float step = dt / 3.0f;
    const float accuracyBonus = std::ceil(A * P), timeBonus = std::ceil(T * B);
    int increment = 0;
    int cap = 0;
    float pitch = 1.0f;
    bool* flag = nullptr;
    if (gameOverTimer < 8.0f) {
        SetLabel(goPoints, std::to_string(levelScore));
        increment = CeilInt(step * P);
        cap = levelScore;
        flag = &gameOverCalc1;
    } else if (gameOverTimer < 11.0f) {
        SetLabel(goAccuracy, fmt::format("{}%", static_cast<int>(std::lround(A * 100.0f))));
        increment = CeilInt(step * (A * P));
        cap = SaturatingInt(static_cast<double>(levelScore) + accuracyBonus);
        pitch = 1.2f;
        flag = &gameOverCalc2;
    } else {
        SetLabel(goTimeBonus, level::ClockText(minutes, seconds));
        increment = CeilInt(step * (T * B));
        cap = SaturatingInt(static_cast<double>(levelScore) + accuracyBonus + timeBonus);
        pitch = 1.4f;
        flag = &gameOverCalc3;
    }
    totalScore = std::min(SaturatingInt(static_cast<double>(totalScore) + increment), cap);
    SetLabel(goFinalScore, std::to_string(totalScore));
    if (increment > 0 && !*flag) {
        *flag = true;
        StartCoroutine(PlayGameOverScoreSoundEffect(2.5f, pitch));
    }
}

// ---------------------------------------------------------------------------------------------
// Storing the result

void LevelManager::StoreFinalLevelScore() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    const int L = gm->level;
    const int S = totalScore;
    const int n1 = gm->ScoreNeededForEggCountAtLevel(1, L);
    const int n2 = gm->ScoreNeededForEggCountAtLevel(2, L);
    const int n3 = gm->ScoreNeededForEggCountAtLevel(3, L);
    const int old = gm->GetLevelScore(L);

    Show(tryAgainButton, true);
    if (old < S) gm->SetLevelScore(L, S);
    const int best = std::max(old, S);
    if (best < n1) {
        SetLabel(scoreHelpText,
                 Str("level_gameover_lowscore1") + " " + std::to_string(n1) + " " + Str("level_gameover_lowscore2"),
                 engine::Color::red());
        if (eventSystem) eventSystem->SetSelectedGameObject(tryAgainButton);
    } else {
        Show(nextLevelButton, true);
        if (eventSystem) eventSystem->SetSelectedGameObject(nextLevelButton);
        if (best == S) SetLabel(scoreHelpText, Str("level_gameover_highscore"), engine::Color::green());
        if (gm->IsFinalLevel() && old < n1) completedSinglePlayerCampaign = true;
    }
    Show(scoreHelpBand, scoreHelpText && !scoreHelpText->text.empty());
    // Alone, the try-again button takes the middle of the row it shares with the next-level one.
    auto* again = tryAgainButton ? tryAgainButton->GetComponent<engine::RectTransform>() : nullptr;
    auto* next = nextLevelButton ? nextLevelButton->GetComponent<engine::RectTransform>() : nullptr;
    if (again && next) again->anchoredPosition.x = nextLevelButton->activeSelf() ? -next->anchoredPosition.x : 0.0f;

    const bool oneEgg = S >= n1;
    if (!oneEgg) {
        SetLabel(noEggsText, Str("level_gameover_noeggs"));
    } else {
        Show(egg1, true);
        SetLabel(noEggsText, "");
    }
    if (S >= n2) Show(egg2, true);
    const bool threeEggs = S >= n3;
    if (threeEggs) Show(egg3, true);

    RecordResultAchievements(L, threeEggs, oneEgg);

    if (secondaryAudioSource) {
        const engine::AudioClip* verdict = threeEggs ? audioWin3Eggs : oneEgg ? audioWin : audioLose;
        secondaryAudioSource->loop = false;
        secondaryAudioSource->SetPitch(1.0f);
        if (verdict) secondaryAudioSource->PlayOneShot(*verdict);
    }
    if (gm->saveLoad) gm->saveLoad->PerformAutoSave();
}

void LevelManager::RecordResultAchievements(int L, bool threeEggs, bool oneEgg) {
    auto* gm = GameManager::instance;
    auto* ach = gm ? gm->achievementsController : nullptr;
    if (!ach) return;
    if (L == 0 && oneEgg) ach->RecordProgress("level1", 1, false);
    if (threeEggs) {
        bool all = true;
        for (int i = 0; i < static_cast<int>(gm->levels.size()); ++i)
            if (gm->GetLevelScoreInEggs(i) < 3) all = false;
        if (all) ach->RecordProgress("all_levels", 1, false);
    }
    if (accuracy.size() > 10 && avAccuracy >= 0.95f) ach->RecordProgress("marksmen", 1, false);
    if (accuracy.size() > 10 && avAccuracy <= 0.1f) ach->RecordProgress("bad", 1, false);
}

}  // namespace game
