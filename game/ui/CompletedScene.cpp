/*
 * Plays the ending as a sequence driven by positions rather than by one clock. Start hides the
 * title, texts and button and sets the chicken running; once it passes the middle, Update sinks
 * the scenery every frame and reads its height to decide what comes next. The fade and fanfare
 * come first, then the fireworks, and from then on a timer takes over until the continue button
 * appears. The flags for fanfare, fireworks and button make each of those steps happen once,
 * although Update passes through them every frame.
 */
#include "game/ui/CompletedScene.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/actors/Enemy.h"
#include "game/core/GameManager.h"
#include "game/core/SafeAreaFit.h"
#include "game/ui/CompletedSceneFireworks.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

// Alpha gained per second: from 0 the title takes two seconds to become opaque.
constexpr float kTitleFadePerSecond = 0.5f;
/// The scenery's music plays on under the celebration, at this share of its volume.
constexpr float kBackgroundDucking = 0.25f;

void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = a;
}

}  // namespace

engine::AudioSource* CompletedScene::OwnMusic() const { return gameObject().GetComponent<engine::AudioSource>(); }

// Null when there is no scenery or it has no audio source, so callers test the result.
engine::AudioSource* CompletedScene::BackgroundMusic() const {
    return background ? background->GetComponent<engine::AudioSource>() : nullptr;
}

void CompletedScene::Awake() {
    player = engine::InputMapper::Instance().GetPlayer(0);
    GameManager* gm = GameManager::instance;
    // The player is fetched before this return, so input works without a manager; only the safe
    // area fit and the stored music volume are skipped.
    if (!gm) return;
    FitToSafeArea(safeArea.get());
    const float music = gm->gameData->GetMusicVolume();
    if (auto* bg = BackgroundMusic()) bg->SetVolume(music);
    if (auto* own = OwnMusic()) own->SetVolume(music);
}

void CompletedScene::Start() {
    SetAlpha(title.get(), 0);
    SetAlpha(titleBg.get(), 0);
    Show(continueButton.get(), false);
    Show(congratulations.get(), false);
    Show(congratulations2.get(), false);
    if (chickenBasic) chickenBasic->speed = kChickenSpeed;
    SetCaption(congratulations, "congrats");
    SetCaption(congratulations2, "congrats2");
    SetCaption(continueText, "level_continue");
}

void CompletedScene::Update() {
    ReadInput();
    // Nothing below runs until the chicken has passed x = 0, nor at all without a chicken.
    if (!chickenBasic || chickenBasic->transform().position().x <= 0) return;
    Sink();
    if (!background) return;
    const float height = background->transform().position().y;
    if (height < kFadeHeight) {
        engine::Tween::FadeTo(*background, 0.0f, kFadeSeconds);
        if (!fanfareAudio) {
            // Set before the clip is looked at, so a missing clip or effect source isn't tried
            // again.
            fanfareAudio = true;
            GameManager* gm = GameManager::instance;
            if (gm && gm->secondaryAudio && audioFanfare) gm->secondaryAudio->PlayOneShot(*audioFanfare);
        }
    }
    if (height > kFireworksHeight) return;
    if (!fireworksStarted)
        StartFireworks();
    else
        AfterFireworksStarted();
}

// Both flags are overwritten every frame, so a press made before the continue button shows is not
// remembered.
void CompletedScene::ReadInput() {
    actionButtonPressed = (player && player->GetButtonDown("Fire")) ||
                          engine::Input::GetKeyDown(engine::KeyCode::Return) ||
                          engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter);
    backButtonPressed = player && player->GetButtonDown("Back");
}

void CompletedScene::Sink() {
    // Asked again every frame: the newest move replaces the running one, so the scenery keeps
    // sinking at the same pace.
    const engine::Vector3 by{0, kSinkDistance, 0};
    // Chicken and scenery get the same offset and duration, which keeps the chicken level with the
    // farm as it sinks. Update has already checked that the chicken exists.
    engine::Tween::MoveBy(chickenBasic->gameObject(), by, kSinkSeconds);
    if (background) engine::Tween::MoveBy(*background, by, kSinkSeconds);
}

void CompletedScene::StartFireworks() {
    fireworksStarted = true;
    if (rocket1) rocket1->Play();
    if (rocket2) rocket2->Play();
    if (auto* own = OwnMusic()) own->Play();
    // Scales the current volume, so it must run only once: 0.8 becomes 0.2, and a second pass
    // would give 0.05.
    if (auto* bg = BackgroundMusic()) bg->SetVolume(bg->volume() * kBackgroundDucking);
    Show(congratulations.get(), true);
    Show(congratulations2.get(), true);
    StartCoroutine(FadeInTitle());
}

void CompletedScene::AfterFireworksStarted() {
    fireworksTime += engine::Time::deltaTime();
    // Until the delay is over, both Back and the action button are ignored.
    if (fireworksTime <= kContinueDelay) return;
    if (!continueEnabled) {
        continueEnabled = true;
        Show(continueButton.get(), true);
        // Selecting the button lets the action press below reach it without a pointer.
        if (auto* events = engine::EventSystem::current(); events && continueButton)
            events->SetSelectedGameObject(&continueButton->gameObject());
    }
    if (backButtonPressed) {
        BackToSceneSelect();
        return;
    }
    if (!actionButtonPressed) return;
    auto* events = engine::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected) return;
    currentButton = selected;
    if (auto* button = selected->GetComponent<engine::Button>()) button->Press();
}

engine::Routine CompletedScene::FadeInTitle() {
    while (title && title->color.a < 1.0f) {
        engine::Color c = title->color;
        // The cap lands alpha on exactly 1, which ends the loop; the step scales with frame time,
        // so the fade lasts equally long at any frame rate.
        c.a = std::min(1.0f, c.a + kTitleFadePerSecond * engine::Time::deltaTime());
        title->color = c;
        // The backing takes the title's whole colour, tint included, not just its alpha.
        if (titleBg) titleBg->color = c;
        co_await engine::NextFrame();
    }
}

void CompletedScene::BackToSceneSelect() { engine::SceneManager::LoadScene("LevelSelectScene"); }

}  // namespace game
