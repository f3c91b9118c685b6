#pragma once
// The reward for finishing the campaign: a chicken dashes in, the farm sinks away into the night
// sky, the fanfare sounds, fireworks go off, the game's title fades in with two congratulation
// lines, and three seconds into the fireworks a continue button leads back to the level select.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
struct AudioClip;
class Button;
class Graphic;
class Player;
class Text;
}  // namespace engine

namespace game {

class CompletedSceneFireworks;
class Enemy;

class CompletedScene final : public engine::ComponentOf<CompletedScene> {
public:
    /// World units per second the chicken runs in at.
    static constexpr float kChickenSpeed = 20.0f;
    /// The scenery's move, asked for again every frame, and the time it is asked to take.
    static constexpr float kSinkDistance = -75.0f;
    static constexpr float kSinkSeconds = 5.0f;
    /// Scenery heights (world y) at which it starts to fade and at which the fireworks start.
    static constexpr float kFadeHeight = -10.0f;
    static constexpr float kFireworksHeight = -50.0f;
    static constexpr float kFadeSeconds = 3.0f;
    /// Seconds of fireworks before the continue button shows.
    static constexpr float kContinueDelay = 3.0f;

    // ---- Scene references ----
    engine::Ref<Enemy> chickenBasic;
    /// The scenery sprite, with its music on an audio source.
    engine::Ref<engine::GameObject> background;
    /// The title and its backing; both fade in together.
    engine::Ref<engine::Graphic> title, titleBg;
    engine::Ref<CompletedSceneFireworks> rocket1, rocket2;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Text> congratulations, congratulations2, continueText;
    const engine::AudioClip* audioFanfare = nullptr;
    engine::Ref<engine::GameObject> safeArea;

    // ---- Run-time state ----
    bool fanfareAudio = false;
    bool fireworksStarted = false;
    bool continueEnabled = false;
    float fireworksTime = 0;
    bool actionButtonPressed = false;
    /// "Back" (Escape, Backspace, B) went down this frame: once Continue shows it does the same.
    bool backButtonPressed = false;
    /// Input player 0 (null without an input configuration).
    engine::Player* player = nullptr;
    engine::Ref<engine::GameObject> currentButton;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Loads "LevelSelectScene" at once (the continue button).
    void BackToSceneSelect();

private:
    void ReadInput();
    void Sink();
    void StartFireworks();
    void AfterFireworksStarted();
    engine::Routine FadeInTitle();
    engine::AudioSource* OwnMusic() const;
    engine::AudioSource* BackgroundMusic() const;
};

}  // namespace game
