#include "game/ui/SettingsScene.h"

#include <string>

#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/Settings.h"
#include "game/ui/SettingsPageFrame.h"
#include "game/ui/SettingsRowPointer.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vector2;

// Board layout (reference pixels, relative to the board's centre).
constexpr Vector2 kBoardSize{1240, 820};
// The bottom row of buttons sits inside the board, clear of its frame (the frame and its dashed
// seam take the outer 42 of each side): three slots of one size with a gap between them.
constexpr float kBackInset = 100;
constexpr Vector2 kRowButtonSize{360, 94};
constexpr Vector2 kRowCaptionSize{326, 80};
constexpr float kRowGap = 30;
constexpr int kRowFontSize = 36;
// Each row: its caption on the left half of the board's inside, its slider on the right half.
// The captions are wide enough for the longest name on one line (in every language), the
// sliders end clear of the frame.
constexpr float kCaptionLeft = -566;
constexpr float kCaptionWidth = 560;
constexpr float kCaptionX = kCaptionLeft + kCaptionWidth / 2;
constexpr Vector2 kCaptionSize{kCaptionWidth, 70};
constexpr float kSliderX = 280;
constexpr Vector2 kSliderSize{540, 40};
/// Inset of the handle's travel from the track's ends, so the handle never overhangs it.
constexpr float kHandleInset = 16;
// The four rows stand between the title badge (its lower edge 160 under the board's top) and the
// bottom row of buttons (its top 263 over the board's bottom): the aiming row takes two lines of
// caption and a line of option names under its slider.
constexpr float kMusicY = 195, kSoundY = 105, kTargetingY = 5, kSensitivityY = -160;
constexpr float kOptionsBelow = 52;
/// The longest row name (the crosshair's speed, in German) may be drawn a little smaller.
constexpr float kCaptionMinScale = 0.62f;

engine::Text& Label(Scene& s, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, int fontSize,
                    TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = true) {
    return AddLabel(s, name, parent, {pos, size}, {.size = fontSize, .bold = bold, .alignment = alignment});
}

/// A pointer on this element works `row` of the screen.
void PointerRow(GameObject& o, Settings& c, int row, int option = -1) {
    auto& p = o.AddComponent<SettingsRowPointer>();
    p.settings = &c;
    p.row = row;
    p.option = option;
}

/// A caption that a pointer can press (to highlight its row or pick an option).
engine::Text& RowCaption(Scene& s, Settings& c, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size,
                         int fontSize, int row, int option = -1, TextAnchor alignment = TextAnchor::MiddleLeft) {
    engine::Text& text = Label(s, name, parent, pos, size, fontSize, alignment);
    text.raycastTarget = true;
    PointerRow(text.gameObject(), c, row, option);
    return text;
}

struct MadeSlider {
    engine::Slider* slider;
    engine::Image* fill;
    engine::Image* handle;
};

MadeSlider MakeSlider(Scene& s, Settings& c, const std::string& name, GameObject& parent, float y, int row,
                      float minValue, float maxValue, float step) {
    GameObject& o = UiElement(s, name, parent, {{kSliderX, y}, kSliderSize});
    engine::Image& track = AddImage(o, "art/ui/slider_track", false);
    auto& slider = o.AddComponent<engine::Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.keyStep = step;
    slider.targetGraphic = &track;
    // The screen moves the highlight itself; the sliders never pass the selection on.
    slider.navigation.mode = engine::Navigation::Mode::None;
    PointerRow(o, c, row);

    GameObject& fillArea = UiFill(s, "Fill Area", o);
    auto& fillAreaRt = *fillArea.GetComponent<engine::RectTransform>();
    fillAreaRt.SetOffsetMin({14, 12});
    fillAreaRt.SetOffsetMax({-14, -12});
    GameObject& fill = UiElement(s, "Fill", fillArea, {{0, 0}, {0, 0}});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.sprite = engine::SpriteLibrary::Blank();

    GameObject& handleArea = UiFill(s, "Handle Slide Area", o);
    auto& handleAreaRt = *handleArea.GetComponent<engine::RectTransform>();
    handleAreaRt.SetOffsetMin({kHandleInset, 0});
    handleAreaRt.SetOffsetMax({-kHandleInset, 0});
    // The anchors span the track's 40, so the handle is 64 high.
    GameObject& handle = UiElement(s, "Handle", handleArea, {{0, 0}, {64, 24}});
    engine::Image& handleImage = AddImage(handle, "art/ui/slider_handle");

    slider.fillRect = fill.GetComponent<engine::RectTransform>();
    slider.handleRect = handle.GetComponent<engine::RectTransform>();
    return {&slider, &fillImage, &handleImage};
}

void VolumeRows(Scene& s, GameObject& board, Settings& c) {
    c.musicLabel = &RowCaption(s, c, "MusicLabel", board, {kCaptionX, kMusicY}, kCaptionSize, 44, Settings::kMusicRow);
    MadeSlider music =
        MakeSlider(s, c, "MusicSlider", board, kMusicY, Settings::kMusicRow, 0, 1, Settings::kVolumeStep);
    c.musicSlider = music.slider;
    c.musicSliderFill = music.fill;
    c.musicSliderHandle = music.handle;
    music.slider->onValueChanged.AddListener([&c](float) { c.SliderMusicDidChange(); });

    c.soundFxLabel =
        &RowCaption(s, c, "SoundFxLabel", board, {kCaptionX, kSoundY}, kCaptionSize, 44, Settings::kSoundFxRow);
    MadeSlider sound =
        MakeSlider(s, c, "SoundFxSlider", board, kSoundY, Settings::kSoundFxRow, 0, 1, Settings::kVolumeStep);
    c.soundFxSlider = sound.slider;
    c.soundFxSliderFill = sound.fill;
    c.soundFxSliderHandle = sound.handle;
    sound.slider->onValueChanged.AddListener([&c](float) { c.SliderSoundFxDidChange(); });
}

void TargetingRow(Scene& s, GameObject& board, Settings& c) {
    using TT = GameManager::TargetingType;
    const int row = Settings::kTargetingRow;
    c.targetingLabel =
        &RowCaption(s, c, "TargetingLabel", board, {kCaptionX, kTargetingY + 22}, {kCaptionWidth, 64}, 44, row);
    c.targetingDescLabel =
        &RowCaption(s, c, "TargetingDescLabel", board, {kCaptionX, kTargetingY - 36}, {kCaptionWidth, 50}, 26, row);
    c.targetingDescLabel->bold = false;
    MadeSlider t = MakeSlider(s, c, "TargetingSlider", board, kTargetingY + 12, row, 0, 2, 1);
    c.targetingSlider = t.slider;
    c.targetingSliderFill = t.fill;
    c.targetingSliderHandle = t.handle;
    // One caption under each stop of the slider: Tilt, Touch, Left Stick. The screen spreads
    // the offered ones over the track when it starts (two lines each, if a name needs them).
    const float travel = kSliderSize.x - 2 * kHandleInset;
    const float left = kSliderX - travel / 2;
    c.targetingTrackLeft = left;
    c.targetingTrackRight = left + travel;
    c.targetingHandleWidth = 2 * kHandleInset;
    const float y = kTargetingY + 12 - kOptionsBelow - 8;
    auto option = [&](const char* name, TT type) {
        const float x = left + travel * static_cast<float>(type) / 2.0f;
        return &RowCaption(s, c, name, board, {x, y}, {travel / 3, 72}, 30, row, static_cast<int>(type),
                           TextAnchor::MiddleCenter);
    };
    c.targetingTiltLabel = option("TargetingTiltLabel", TT::Tilt);
    c.targetingTouchLabel = option("TargetingTouchLabel", TT::Touch);
    c.targetingLeftStickLabel = option("TargetingLeftStickLabel", TT::LeftStick);
}

void SensitivityRow(Scene& s, GameObject& board, Settings& c) {
    const int row = Settings::kSensitivityRow;
    c.crosshairsLabel = &RowCaption(s, c, "CrosshairsLabel", board, {kCaptionX, kSensitivityY}, kCaptionSize, 44, row);
    c.crosshairsLabel->minSizeScale = kCaptionMinScale;
    MadeSlider sens = MakeSlider(s, c, "CrosshairsSlider", board, kSensitivityY, row, Settings::kMinSensitivity,
                                 Settings::kMaxSensitivity, Settings::kSensitivityStep);
    c.crosshairsSlider = sens.slider;
    c.crosshairsSliderFill = sens.fill;
    c.crosshairsSliderHandle = sens.handle;
}

/// One slot of the bottom row: Controls, Back, Display & Access, left to right, the same size
/// each, all inside the board's frame.
CaptionedButton RowButton(Scene& s, GameObject& board, const std::string& name, int slot) {
    const Vector2 at{static_cast<float>(slot) * (kRowButtonSize.x + kRowGap), -kBoardSize.y / 2 + kBackInset};
    CaptionedButton b = AddButton(s, name, board, {at, kRowButtonSize}, kRowCaptionSize, kRowFontSize);
    // The screen moves the highlight along the row itself.
    b.button.navigation.mode = engine::Navigation::Mode::None;
    return b;
}

void BackButton(Scene& s, GameObject& board, Settings& c) {
    CaptionedButton back = RowButton(s, board, "BackButton", 0);
    back.button.onClick.AddListener([&c] { c.BackToMenu(); });
    c.backButton = &back.button;
    c.backButtonLabel = &back.caption;
    // Right of Back: the second page.
    CaptionedButton more = RowButton(s, board, "DisplayButton", 1);
    more.button.onClick.AddListener([&c] { c.OpenDisplaySettings(); });
    c.displayButton = &more.button;
    c.displayButtonLabel = &more.caption;
}

void ControlsButton(Scene& s, GameObject& board, Settings& c) {
    CaptionedButton controls = RowButton(s, board, "ControlsButton", -1);
    controls.button.onClick.AddListener([&c] { c.OpenControls(); });
    c.controlsButton = &controls.button;
    c.controlsButtonLabel = &controls.caption;
}

Settings& Controller(Scene& s) {
    auto& c = AddSettingsPageObject(s, "Settings").AddComponent<Settings>();
    c.sampleSoundFxClip = engine::Clips::Find("shot_pistol");
    c.crosshair = engine::SpriteLibrary::Load("art/items/crosshair");
    return c;
}

}  // namespace

void BuildSettingsScene(Scene& scene) {
    Settings& c = Controller(scene);
    const SettingsPageFrame frame = AddSettingsPageFrame(scene, {.size = kBoardSize});
    c.safeArea = &frame.safeArea;
    c.titleLabel = &frame.title;
    GameObject& board = frame.board;
    VolumeRows(scene, board, c);
    TargetingRow(scene, board, c);
    SensitivityRow(scene, board, c);
    BackButton(scene, board, c);
    ControlsButton(scene, board, c);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

void RegisterSettingsScene() { engine::SceneManager::Register("Settings", BuildSettingsScene); }

}  // namespace game
