#pragma once
// The settings screen's controller: music and sound-effect volume, and where more than touch
// aiming is offered, the targeting type and the crosshair sensitivity. Rows are highlighted
// with up and down and changed with left and right; the volumes are heard at once and a small
// crosshair previews how the stick (or tilt) will move the aim. Leaving stores all four values
// and tells the game manager whether anything changed.
//
// Rows: 0 music, 1 sound FX, 2 targeting, 3 sensitivity, kBackButtonRow the back button.
// Raw keys reach it through the game manager's Settings* forwarders; the mapped actions of
// input player 0 are read here every frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/PressRepeat.h"
#include "engine/physics/FreshOnCopy.h"
#include "engine/render/Sprite.h"
#include "game/core/GameManager.h"
#include "game/uikit/UiKit.h"

namespace engine {
class AudioSource;
struct AudioClip;
class Button;
class CustomController;
class Image;
class Player;
class Slider;
class Text;
}  // namespace engine

namespace game {

class Settings final : public engine::ComponentOf<Settings>, public SettingsControls {
public:
    using TargetingType = GameManager::TargetingType;

    static constexpr int kMusicRow = 0;
    static constexpr int kSoundFxRow = 1;
    static constexpr int kTargetingRow = 2;
    static constexpr int kSensitivityRow = 3;
    static constexpr int kBackButtonRow = -2;
    /// The buttons under the board, left to right: Controls, Back, and the display & access page.
    static constexpr int kDisplayButtonRow = -3;
    static constexpr int kControlsButtonRow = -4;
    static constexpr float kVolumeStep = 0.1f;
    static constexpr float kSensitivityStep = 0.5f;
    static constexpr float kMinSensitivity = 1.0f;
    static constexpr float kMaxSensitivity = 5.0f;
    /// Stick readings closer to 0 than this count as 0.
    static constexpr float kStickDeadZone = 0.05f;
    /// Side of the preview crosshair, pixels.
    static constexpr float kPreviewSize = 40.0f;
    /// Preview pixels per frame at full stick deflection, per unit of sensitivity.
    static constexpr float kStickPixelsPerSensitivity = 10.0f;
    /// Tilt beyond this from the rest position reaches the screen edge.
    static constexpr float kTiltRange = 0.25f;

    // ---- Scene references ----
    engine::Ref<engine::Slider> soundFxSlider, musicSlider, crosshairsSlider, targetingSlider;
    int activeElement = 0;
    engine::Ref<engine::Button> backButton, displayButton, controlsButton;
    engine::Ref<engine::Text> displayButtonLabel, controlsButtonLabel;
    engine::Ref<engine::Text> backButtonLabel, titleLabel, musicLabel, soundFxLabel, crosshairsLabel, targetingLabel,
        targetingDescLabel, targetingTiltLabel, targetingTouchLabel, targetingLeftStickLabel;
    /// Slider parts that take the row colour.
    engine::Ref<engine::Image> musicSliderHandle, musicSliderFill, soundFxSliderHandle, soundFxSliderFill,
        crosshairsSliderHandle, crosshairsSliderFill, targetingSliderHandle, targetingSliderFill;
    engine::Color green = Palette::kFocusGreen;
    engine::Color grey = Palette::kIdleGrey;
    /// Option captions of the targeting row while it is not highlighted.
    engine::Color optionSelected = Palette::kChosenGrey;
    engine::Color optionUnselected = Palette::kOtherGrey;
    /// Where the targeting slider's handle stands at its two ends (x in the option captions'
    /// parent) and the handle's width: the offered choices are spread between the ends, each
    /// caption under its stop and inside the track's span.
    float targetingTrackLeft = 0, targetingTrackRight = 0, targetingHandleWidth = 0;

    // ---- Preview crosshair (GUI pixels, origin top left) ----
    float vectorX = 0, vectorY = 0;
    engine::SpriteRef crosshair;
    float deltaX = 0, deltaY = 0;
    engine::Vector3 centerOffset;
    float leftEdge = 0, rightEdge = 0, topEdge = 0, bottomEdge = 0;

    /// Played on the effects source after each sound-volume change.
    const engine::AudioClip* sampleSoundFxClip = nullptr;

    // ---- This frame's input ----
    engine::Vector2 moveDirection;
    engine::Vector2 leftStickDirection;
    bool backPressed = false, actionPressed = false, resetPressed = false;
    bool resetOrientation = false;
    /// Player 0's custom controller tagged "TiltController" (null without one).
    engine::CustomController* controller = nullptr;
    /// Input player 0 (null without an input configuration).
    engine::Player* player = nullptr;

    /// Slider values when the scene started.
    float initialSound = 0, initialMusic = 0, initialCrosshairs = 0, initialTargetingSlider = 0;
    engine::Ref<engine::GameObject> safeArea;

    ~Settings() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;
    /// The program ends on this screen: what the sliders hold is stored, as leaving would.
    void OnApplicationQuit() override;

    /// Steps the highlight through the shown rows and the back button.
    void ChangeHighlight(bool moveDown) override;
    /// Highlights a row directly (clamped to 0 .. 3), as a pointer on a row does.
    void ChangeHighlight(int slider);
    /// Changes the highlighted row's value one step.
    void ChangeSlider(bool increase) override;
    void ChangeMusicSlider(bool increase);
    void ChangeSoundFxSlider(bool increase);
    /// Next or previous offered targeting type, wrapping.
    void ChangeTargetingSlider(bool increase);
    void ChangeCrosshairsSlider(bool increase);
    /// The music follows the music slider.
    void SliderMusicDidChange();
    /// The effects source follows the sound slider.
    void SliderSoundFxDidChange();
    /// A finished sound-volume change: the sample plays once at the new volume.
    void SliderSoundFxDidChangeEnd();
    /// Sets the preview's aim input (the raw stick forwarder).
    void MoveCrosshairs(float x, float y) override;
    void SaveMusicVolume();
    void SaveSoundFxVolume();
    void SaveTargetingType();
    void SaveCrosshairsSensitivity();
    /// Stores all four values, reports changes to the game manager and loads "MainMenu".
    void BackToMenu() override;
    /// Stores and reports as leaving does, then opens the display & access page.
    void OpenDisplaySettings();
    /// Stores the values as BackToMenu does and opens the Controls screen.
    void OpenControls();

    /// Whether a row's slider is on screen (music and sound always are).
    bool RowShown(int row) const;
    /// The offered targeting type nearest to a dragged slider value (the value itself if none).
    float NearestOfferedTargeting(float value) const;

private:
    /// Each press moves once; a held direction moves again every 0.3 s.
    engine::PressRepeat moveRepeat_{0.3f};
    void ReadInput();
    void ProcessInput();
    void ReadAimInput();
    void UpdateRows();
    void ColourRows();
    void ColourTargetingOptions();
    void MovePreview();
    void Layout();
    /// The slider spans the offered choices only; each offered caption sits under its stop.
    void LayOutTargetingOptions();
    void OnInputSourcesUpdated();
    void SelectBackButton(bool on);
    /// Stores the four values and tells the game manager what changed.
    void StoreAndReport();
    /// Left and right between the buttons under the board; from Back past the row's end, up
    /// to the lowest row.
    void MoveAlongButtons(bool right);
    /// Highlights the button of a button row.
    void SelectButtonRow(int row);
    void PlayPreviewSound();
    engine::AudioSource* MusicSource() const;
    engine::AudioSource* EffectsSource() const;
    const std::vector<TargetingType>& OfferedTypes() const;

    /// The tilt feed's subscription; a copy subscribes afresh.
    engine::FreshOnCopy<int> inputSubscription_;
};

}  // namespace game
