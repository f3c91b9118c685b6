/*
 * Drives the settings screen from opening to leaving. Start copies the stored values into the
 * sliders and keeps a baseline of them; each Update then reads input, turns it into highlight
 * moves, slider steps or button presses, and repaints the rows. Two pieces of state tie this
 * together: activeElement says which row or button is highlighted, and the sliders themselves hold
 * the working values. StoreAndReport copies those values to the game data on leaving or quitting,
 * and proposes a change only when one differs from the baseline. The tilt feed runs apart from
 * Update, on the input mapper's event.
 */
#include "game/ui/Settings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/render/Gui.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/SafeAreaFit.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::Input;
using engine::KeyCode;

constexpr float kMinVolume = 0.0f;
constexpr float kMaxVolume = 1.0f;

float DeadZone(float v) { return (v > -Settings::kStickDeadZone && v < Settings::kStickDeadZone) ? 0.0f : v; }

// A missing slider reads as 0, which for the targeting slider is the same as Tilt.
float ValueOf(const engine::Ref<engine::Slider>& s) { return s ? s->value() : 0.0f; }

// Looks only at the object's own active flag; a null component counts as not shown.
bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }

void Paint(engine::Graphic* g, Color c) {
    if (g) g->color = c;
}

/// The slider value as a whole targeting number; values no conversion can hold count as Tilt.
int WholeTargeting(float v) {
    // The range is checked before the cast because converting a float that does not fit an int is
    // undefined. The fraction is cut, so 1.9 gives 1; NaN, infinity and anything from 1e9 up give
    // 0.
    const float t = std::trunc(v);
    return std::isfinite(t) && std::fabs(t) < 1e9f ? static_cast<int>(t) : 0;
}

// OfferedTypes returns a reference, so the empty list has to outlive the call; a static one does.
const std::vector<GameManager::TargetingType>& NoTypes() {
    static const std::vector<GameManager::TargetingType> none;
    return none;
}

}  // namespace

// Defined here, where the widget types that the header only forward-declares are complete.
Settings::~Settings() = default;

// ---- Life cycle ----

void Settings::Awake() {
    // The subscribed lambda holds a bare `this`, so its handle is kept for OnDestroy; without that
    // the mapper could call into a destroyed screen.
    auto& mapper = engine::InputMapper::Instance();
    player = mapper.GetPlayer(0);
    *inputSubscription_ = mapper.inputSourcesUpdated.Subscribe([this] { OnInputSourcesUpdated(); });
    controller = player ? player->GetCustomControllerWithTag("TiltController") : nullptr;
    if (GameManager::instance) FitToSafeArea(safeArea.get());
}

// A handle of 0 means not subscribed, so running this again does nothing.
void Settings::OnDestroy() {
    if (*inputSubscription_) engine::InputMapper::Instance().inputSourcesUpdated.Unsubscribe(*inputSubscription_);
    *inputSubscription_ = 0;
}

void Settings::OnApplicationQuit() { StoreAndReport(); }

void Settings::Start() {
    GameManager* gm = GameManager::instance;
    if (gm) {
        const GameData& data = *gm->gameData;
        // The stored values go in without notifying, so filling the sliders is not taken for a
        // change made by the player.
        if (soundFxSlider) soundFxSlider->SetValueWithoutNotify(data.GetSoundFXVolume());
        if (musicSlider) musicSlider->SetValueWithoutNotify(data.GetMusicVolume());
        if (crosshairsSlider) crosshairsSlider->SetValueWithoutNotify(data.GetSensitivity());
        if (targetingSlider) targetingSlider->SetValueWithoutNotify(static_cast<float>(data.GetTargetingType()));
    }
    // The baseline for StoreAndReport is taken before Layout, which may clamp the targeting slider
    // into the offered range. If the slider holds 0 and only 1 and 2 are offered, it ends at 1
    // against a baseline of 0, and leaving counts that as a change.
    initialSound = ValueOf(soundFxSlider);
    initialMusic = ValueOf(musicSlider);
    initialCrosshairs = ValueOf(crosshairsSlider);
    initialTargetingSlider = ValueOf(targetingSlider);

    activeElement = kMusicRow;
    // Back from one of the pages behind the buttons: that page's button is lit, once.
    const int openRow = gm ? gm->settingsDraft.TakeOpenRow(kMusicRow) : kMusicRow;
    if (gm) gm->router.Register(*this);

    const int w = engine::Screen::width(), h = engine::Screen::height();
    vectorX = static_cast<float>(w / 2);
    vectorY = static_cast<float>(h / 2);
    leftEdge = 0;
    rightEdge = static_cast<float>(w);
    // In GUI pixels y grows downwards, so this larger value is the lower border of the screen and
    // bottomEdge, 0, the upper one. MovePreview clamps between the two and needs bottomEdge to be
    // the smaller.
    topEdge = static_cast<float>(h);
    bottomEdge = 0;

    Layout();
    if (gm) gm->SceneSetup(&gameObject());
    // The menu music carries on here, at the stored volume.
    if (auto* music = MusicSource(); music && music->clip && !music->isPlaying()) music->Play();
    // The rest position is not sampled here: the flag makes the next tilt update with a joystick
    // present take the acceleration of that moment.
    resetOrientation = true;
    centerOffset = {0, 0, 0};
    // Any other row leaves the highlight on music. UpdateRows comes last so that the first picture
    // already shows the final highlight and the sensitivity row's visibility.
    if (openRow == kControlsButtonRow || openRow == kDisplayButtonRow) SelectButtonRow(openRow);
    UpdateRows();
}

void Settings::Layout() {
    SetCaption(titleLabel, "main_settings");
    SetCaption(musicLabel, "settings_music");
    SetCaption(soundFxLabel, "settings_soundfx");
    SetCaption(crosshairsLabel, "settings_crosshairs");
    SetCaption(targetingLabel, "settings_targeting");
    SetCaption(targetingDescLabel, "settings_targeting_desc");
    SetCaption(targetingTiltLabel, "settings_targeting_tilt");
    SetCaption(targetingTouchLabel,
               GameConfig::PointerIsMouse() ? "settings_targeting_mouse" : "settings_targeting_touch");
    SetCaption(targetingLeftStickLabel, "settings_targeting_leftstick");
    SetCaption(backButtonLabel, "main_back");
    SetCaption(displayButtonLabel, "settings_display_button");
    SetCaption(controlsButtonLabel, "settings_controls");

    const auto& types = OfferedTypes();
    // With fewer than two types there is nothing to choose, so the whole row is hidden. RowShown
    // reads the slider's active flag, so hiding it here also takes the row out of the highlight's
    // path.
    const bool choice = types.size() >= 2;
    auto offered = [&](TargetingType t) { return choice && std::find(types.begin(), types.end(), t) != types.end(); };
    Show(targetingTiltLabel.get(), offered(TargetingType::Tilt));
    Show(targetingTouchLabel.get(), offered(TargetingType::Touch));
    Show(targetingLeftStickLabel.get(), offered(TargetingType::LeftStick));
    Show(targetingLabel.get(), choice);
    Show(targetingDescLabel.get(), choice);
    Show(targetingSlider.get(), choice);
    if (choice) LayOutTargetingOptions();
}

void Settings::LayOutTargetingOptions() {
    std::vector<TargetingType> types = OfferedTypes();
    // Sorting puts the captions in the order of their slider values, and std::unique needs it
    // because it drops only neighbouring duplicates.
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    // At least two different types must remain, or `high - low` below would be 0 and the stops
    // would divide by it.
    if (types.size() < 2 || !targetingSlider) return;
    const float low = static_cast<float>(types.front()), high = static_cast<float>(types.back());
    // The value is read before the limits change and put back clamped, again without notifying.
    const float value = targetingSlider->value();
    targetingSlider->minValue = low;
    targetingSlider->maxValue = high;
    targetingSlider->SetValueWithoutNotify(std::clamp(value, low, high));
    // Both ends default to 0, so a screen that never set the track keeps its captions where they
    // were placed.
    if (targetingTrackRight <= targetingTrackLeft) return;
    // Each caption has an equal share of the track's span; the outer ones line up with its ends,
    // so a long name wraps inside the panel rather than running past it.
    const float span = targetingTrackRight - targetingTrackLeft + targetingHandleWidth;
    // For a track from -200 to 200 with a handle 40 wide, the span is 440 and three captions get
    // about 146.7 each. Their centres come out at about -146.7, 0 and 146.7, so the boxes meet
    // without overlapping.
    const float width = span / static_cast<float>(types.size());
    const float travel = targetingTrackRight - targetingTrackLeft;
    for (std::size_t i = 0; i < types.size(); ++i) {
        engine::Text* label = types[i] == TargetingType::Tilt    ? targetingTiltLabel.get()
                              : types[i] == TargetingType::Touch ? targetingTouchLabel.get()
                                                                 : targetingLeftStickLabel.get();
        auto* rt = label ? label->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) continue;
        // The stop follows the type's value, not its index, because that is where the slider puts
        // its handle.
        const float stop = targetingTrackLeft + travel * (static_cast<float>(types[i]) - low) / (high - low);
        float x = stop;
        label->alignment = engine::TextAnchor::MiddleCenter;
        // An outer caption centred on its stop would stick out past the track, so its box is moved
        // inwards and its text aligned to the outer edge instead.
        if (i == 0) {
            x = targetingTrackLeft - targetingHandleWidth / 2 + width / 2;
            label->alignment = engine::TextAnchor::MiddleLeft;
        } else if (i + 1 == types.size()) {
            x = targetingTrackRight + targetingHandleWidth / 2 - width / 2;
            label->alignment = engine::TextAnchor::MiddleRight;
        }
        rt->anchoredPosition.x = x;
        rt->sizeDelta = {width, rt->sizeDelta.y};
    }
}

// ---- Each frame ----

void Settings::Update() {
    // The order matters: ReadAimInput uses the stick reading from ReadInput and a targeting value
    // ProcessInput may just have changed, and UpdateRows paints and moves the preview from the
    // results.
    ReadInput();
    ProcessInput();
    ReadAimInput();
    // The pointer may have put the selection on the back button: the rows' highlight goes with it.
    if (auto* events = engine::EventSystem::current();
        events && backButton && events->currentSelectedGameObject() == &backButton->gameObject())
        activeElement = kBackButtonRow;
    UpdateRows();
}

// Everything is cleared first, so without an input player no press or direction is left over from
// the frame before; Return and keypad Enter still work then.
void Settings::ReadInput() {
    leftStickDirection = {};
    backPressed = actionPressed = resetPressed = false;
    moveDirection = {};
    if (player) {
        leftStickDirection = {DeadZone(player->GetAxis("Move LS Horizontal")),
                              DeadZone(player->GetAxis("Move LS Vertical"))};
        backPressed = player->GetButtonDown("Back");
        actionPressed = player->GetButtonDown("Fire");
        resetPressed = player->GetButtonDown("Realign");
        enum : unsigned { kRight = 1, kLeft = 2, kUp = 4, kDown = 8 };
        // The four directions are packed into bits so that one PressRepeat can time them all:
        // `held` has those that are down, `pressed` those that went down this frame.
        const unsigned held = (player->GetButton("Move Horizontal") ? kRight : 0u) |
                              (player->GetNegativeButton("Move Horizontal") ? kLeft : 0u) |
                              (player->GetButton("Move Vertical") ? kUp : 0u) |
                              (player->GetNegativeButton("Move Vertical") ? kDown : 0u);
        const unsigned pressed = (player->GetPositiveButtonDown("Move Horizontal") ? kRight : 0u) |
                                 (player->GetNegativeButtonDown("Move Horizontal") ? kLeft : 0u) |
                                 (player->GetPositiveButtonDown("Move Vertical") ? kUp : 0u) |
                                 (player->GetNegativeButtonDown("Move Vertical") ? kDown : 0u);
        // Unscaled time keeps the repeat at the same pace when game time is slowed or stopped.
        const unsigned moves = moveRepeat_.Step(held, pressed, engine::Time::unscaledTime());
        // Only one direction survives per frame, horizontal before vertical, so ProcessInput never
        // changes a value and moves the highlight at once. Right and up together give (1, 0).
        if (moves & kRight)
            moveDirection.x = 1;
        else if (moves & kLeft)
            moveDirection.x = -1;
        else if (moves & kUp)
            moveDirection.y = 1;
        else if (moves & kDown)
            moveDirection.y = -1;
    }
    // Keyboard players press Return on a highlighted button as readily as the fire key.
    actionPressed = actionPressed || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
}

void Settings::ProcessInput() {
    // A y of -1 means down here, unlike the preview's y, which grows downwards.
    if (moveDirection.y != 0) ChangeHighlight(moveDirection.y < 0);
    if (moveDirection.x != 0) {
        // Button rows have negative numbers, so the sign alone tells a button from a slider.
        if (activeElement < 0)
            MoveAlongButtons(moveDirection.x > 0);
        else
            ChangeSlider(moveDirection.x > 0);
    }
    if (backPressed) BackToMenu();
    // Tested after the moves above, so a direction and a press in the same frame act on the newly
    // highlighted button. On a slider row the press does nothing.
    if (actionPressed && activeElement == kBackButtonRow && backButton) backButton->Press();
    if (actionPressed && activeElement == kDisplayButtonRow && displayButton) displayButton->Press();
    if (actionPressed && activeElement == kControlsButtonRow && controlsButton) controlsButton->Press();
    if (resetPressed) resetOrientation = true;
}

void Settings::ReadAimInput() {
    // Touch takes this branch as well as the left stick; only a value of exactly Tilt reads the
    // tilt axes.
    if (ValueOf(targetingSlider) != static_cast<float>(TargetingType::Tilt)) {
        // The preview works in GUI pixels (y grows downwards), so pushing the stick up moves it up.
        deltaX = leftStickDirection.x;
        deltaY = -leftStickDirection.y;
        return;
    }
    engine::Vector2 v{player ? player->GetAxis("Tilt Horizontal") : 0.0f,
                      player ? player->GetAxis("Tilt Vertical") : 0.0f};
    // Shortens the vector to length 1 but keeps its direction: (1, 1) becomes about (0.71, 0.71).
    if (v.magnitude() > 1) v = v.normalized();
    deltaX = -v.x;
    deltaY = -v.y;
}

void Settings::UpdateRows() {
    ColourRows();
    ColourTargetingOptions();
    // Sensitivity only matters for stick aiming.
    const bool stick = ValueOf(targetingSlider) == static_cast<float>(TargetingType::LeftStick);
    // RowShown reads this slider's active flag, so changing the targeting type also adds the
    // sensitivity row to the highlight's path or removes it.
    Show(crosshairsLabel.get(), stick);
    Show(crosshairsSlider.get(), stick);
    // The preview stands still while any other row or a button is highlighted.
    if (activeElement == kSensitivityRow) MovePreview();
}

void Settings::ColourRows() {
    // A negative activeElement matches none of the four rows, so they all turn grey while a button
    // is highlighted.
    auto colour = [this](int row) { return activeElement == row ? green : grey; };
    Paint(musicLabel.get(), colour(kMusicRow));
    Paint(musicSliderFill.get(), colour(kMusicRow));
    Paint(musicSliderHandle.get(), colour(kMusicRow));
    Paint(soundFxLabel.get(), colour(kSoundFxRow));
    Paint(soundFxSliderFill.get(), colour(kSoundFxRow));
    Paint(soundFxSliderHandle.get(), colour(kSoundFxRow));
    Paint(targetingLabel.get(), colour(kTargetingRow));
    Paint(targetingDescLabel.get(), colour(kTargetingRow));
    Paint(targetingSliderFill.get(), colour(kTargetingRow));
    Paint(targetingSliderHandle.get(), colour(kTargetingRow));
    Paint(crosshairsLabel.get(), colour(kSensitivityRow));
    Paint(crosshairsSliderFill.get(), colour(kSensitivityRow));
    Paint(crosshairsSliderHandle.get(), colour(kSensitivityRow));
}

void Settings::ColourTargetingOptions() {
    const float v = ValueOf(targetingSlider);
    // Exact comparison works because 0, 1 and 2 are exact as floats. While the handle is dragged
    // through 1.4, say, the captions keep their last colours.
    if (v != 0.0f && v != 1.0f && v != 2.0f) return;  // between two choices: leave them as they are
    const bool highlighted = activeElement == kTargetingRow;
    const Color on = highlighted ? green : optionSelected;
    const Color off = highlighted ? grey : optionUnselected;
    const int current = static_cast<int>(v);
    Paint(targetingTiltLabel.get(), current == static_cast<int>(TargetingType::Tilt) ? on : off);
    Paint(targetingTouchLabel.get(), current == static_cast<int>(TargetingType::Touch) ? on : off);
    Paint(targetingLeftStickLabel.get(), current == static_cast<int>(TargetingType::LeftStick) ? on : off);
}

void Settings::MovePreview() {
    const float t = ValueOf(targetingSlider);
    if (t == static_cast<float>(TargetingType::LeftStick)) {
        // The stick moves the crosshair from where it is, by a fixed amount per frame: sensitivity
        // 3 at half deflection adds 10 * 3 * 0.5 = 15 pixels.
        const float speed = kStickPixelsPerSensitivity * ValueOf(crosshairsSlider);
        vectorX += speed * deltaX;
        vectorY += speed * deltaY;
    } else if (t == static_cast<float>(TargetingType::Tilt)) {
        // Tilt sets the position outright, mapping -0.25 .. 0.25 onto the full screen. On a width
        // of 1920, a deltaX of 0 gives 960 and 0.125 gives (0.125 + 0.25) * 2 * 1920 = 1440.
        deltaX = std::clamp(deltaX, -kTiltRange, kTiltRange);
        deltaY = std::clamp(deltaY, -kTiltRange, kTiltRange);
        vectorX = (deltaX + kTiltRange) * 2 * static_cast<float>(engine::Screen::width());
        vectorY = (deltaY + kTiltRange) * 2 * static_cast<float>(engine::Screen::height());
    }
    // Only the centre is kept on screen, so at an edge half of the 40-pixel crosshair hangs
    // outside.
    vectorX = std::clamp(vectorX, leftEdge, rightEdge);
    vectorY = std::clamp(vectorY, bottomEdge, topEdge);
}

void Settings::OnGUI() {
    if (!crosshair) return;
    // Development builds draw the crosshair whatever row is highlighted.
    if (activeElement != kSensitivityRow && !engine::Debug::isDevelopmentBuild()) return;
    const float half = kPreviewSize / 2;
    engine::Gui::DrawTexture({vectorX - half, vectorY - half, kPreviewSize, kPreviewSize}, crosshair);
}

// ---- Tilt feed ----

void Settings::OnInputSourcesUpdated() {
    // Returning before the flag is looked at keeps a requested recalibration pending until a
    // joystick is present.
    if (!player || player->joystickCount() == 0) return;
    if (resetOrientation) {
        resetOrientation = false;
        centerOffset = Input::acceleration();
    }
    if (!controller) return;
    const engine::Vector3 a = Input::acceleration();
    // Axis 0 takes the device's y and axis 1 its x. Each value is the distance from the rest
    // position: resting at y = -0.6 and now at -0.5 gives 0.1.
    controller->SetAxisValue(0, a.y - centerOffset.y);
    controller->SetAxisValue(1, a.x - centerOffset.x);
    controller->SetAxisValue(2, a.z - centerOffset.z);
}

// ---- Highlight ----

bool Settings::RowShown(int row) const {
    switch (row) {
        case kMusicRow:
        case kSoundFxRow: return true;
        case kTargetingRow: return Shown(targetingSlider.get());
        case kSensitivityRow: return Shown(crosshairsSlider.get());
        default: return false;
    }
}

void Settings::ChangeHighlight(bool moveDown) {
    const bool targeting = RowShown(kTargetingRow);
    const bool sensitivity = RowShown(kSensitivityRow);
    int row = activeElement;
    if (row < 0) {
        // From any button, down enters the list at its top and up enters it at the lowest row now
        // shown.
        row = moveDown ? kMusicRow : (sensitivity ? kSensitivityRow : targeting ? kTargetingRow : kSoundFxRow);
    } else {
        row += moveDown ? 1 : -1;
        if (row < kMusicRow) {
            // Up from music goes to the back button, which closes the loop at the top.
            row = kBackButtonRow;
        } else if (row == kTargetingRow && !targeting) {
            if (sensitivity)
                row = moveDown ? kSensitivityRow : kSoundFxRow;
            else
                row = moveDown ? kMusicRow : kSoundFxRow;
        } else if (row == kSensitivityRow && !sensitivity) {
            row = moveDown ? kBackButtonRow : kSoundFxRow;
        } else if (row > kSensitivityRow) {
            row = kBackButtonRow;
        }
    }
    activeElement = row;
    // The event system's selection has to follow activeElement, or Update would act on the old
    // one.
    SelectBackButton(row == kBackButtonRow);
}

// The argument's type picks the overload: an int jumps to a row, a bool steps. The clamp keeps
// this one off the buttons, so -1 gives music and 7 gives sensitivity.
void Settings::ChangeHighlight(int slider) {
    activeElement = std::clamp(slider, kMusicRow, kSensitivityRow);
    SelectBackButton(false);
}

// Passing false clears whatever is selected, not just the back button. This is needed on leaving
// Back: Update returns activeElement to that row as long as the button stays selected, so the
// highlight would jump straight back.
void Settings::SelectBackButton(bool on) {
    auto* events = engine::EventSystem::current();
    if (!events) return;
    events->SetSelectedGameObject(on && backButton ? &backButton->gameObject() : nullptr);
}

void Settings::MoveAlongButtons(bool right) {
    constexpr std::array kButtonRows{kControlsButtonRow, kBackButtonRow, kDisplayButtonRow};
    const auto* at = std::find(kButtonRows.begin(), kButtonRows.end(), activeElement);
    // A slider row is not in the list, so nothing moves.
    if (at == kButtonRows.end()) return;
    const auto* next = right ? at + 1 : at - 1;
    const bool inRow = next >= kButtonRows.begin() && next < kButtonRows.end();
    // A neighbour without a button is not entered, except Back, which is accepted without a check.
    // At the outer end of Controls or Display the highlight stays put. From Back with no neighbour
    // on that side, right acts as down and lands on music, while left acts as up and lands on the
    // lowest shown row.
    if (inRow && (*next == kBackButtonRow || (*next == kDisplayButtonRow ? displayButton : controlsButton)))
        SelectButtonRow(*next);
    else if (activeElement == kBackButtonRow)
        ChangeHighlight(right);
}

void Settings::SelectButtonRow(int row) {
    activeElement = row;
    engine::Button* button = row == kDisplayButtonRow    ? displayButton.get()
                             : row == kControlsButtonRow ? controlsButton.get()
                                                         : nullptr;
    // A Display or Controls row whose button is missing clears the selection here.
    if (!button) return SelectBackButton(row == kBackButtonRow);
    if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(&button->gameObject());
}

// ---- Values ----

void Settings::ChangeSlider(bool increase) {
    // This is also the entry for raw keys, which arrive without ProcessInput's check for buttons;
    // the default case sends those along the button row and returns before the recalibration.
    switch (activeElement) {
        case kMusicRow: ChangeMusicSlider(increase); break;
        case kSoundFxRow: ChangeSoundFxSlider(increase); break;
        case kTargetingRow: ChangeTargetingSlider(increase); break;
        case kSensitivityRow: ChangeCrosshairsSlider(increase); break;
        default: MoveAlongButtons(increase); return;
    }
    // Each change in development builds also recalibrates the tilt preview.
    if (engine::Debug::isDevelopmentBuild()) resetOrientation = true;
}

void Settings::ChangeMusicSlider(bool increase) {
    if (!musicSlider) return;
    const float step = increase ? kVolumeStep : -kVolumeStep;
    // The clamp makes the last step a short one: 0.95 goes to 1, not 1.05.
    musicSlider->SetValue(std::clamp(musicSlider->value() + step, kMinVolume, kMaxVolume));
    SliderMusicDidChange();
}

void Settings::ChangeSoundFxSlider(bool increase) {
    if (!soundFxSlider) return;
    const float step = increase ? kVolumeStep : -kVolumeStep;
    soundFxSlider->SetValue(std::clamp(soundFxSlider->value() + step, kMinVolume, kMaxVolume));
    // The volume is set before the sample plays, so the player hears the new level. A key step
    // counts as a finished change, so each one plays the sample.
    SliderSoundFxDidChange();
    SliderSoundFxDidChangeEnd();
}

void Settings::ChangeCrosshairsSlider(bool increase) {
    if (!crosshairsSlider) return;
    const float step = increase ? kSensitivityStep : -kSensitivityStep;
    // Nothing else needs telling, as MovePreview reads the slider's value each time it moves the
    // crosshair.
    crosshairsSlider->SetValue(std::clamp(crosshairsSlider->value() + step, kMinSensitivity, kMaxSensitivity));
}

void Settings::ChangeTargetingSlider(bool increase) {
    // Left and right step through the choices as the screen shows them, left to right, in
    // whatever order the platform lists them.
    std::vector<TargetingType> types = OfferedTypes();
    std::sort(types.begin(), types.end());
    if (!targetingSlider || types.empty()) return;
    const int n = static_cast<int>(types.size());
    const int current = WholeTargeting(targetingSlider->value());
    int index = -1;
    for (int i = 0; i < n; ++i)
        if (static_cast<int>(types[i]) == current) index = i;
    if (increase) {
        // An unknown value enters at the first choice. Otherwise the step wraps: with Tilt and
        // LeftStick offered, increasing from LeftStick gives (1 + 1) % 2 = 0, which is Tilt.
        index = index < 0 ? 0 : (index + 1) % n;
    } else {
        if (index < 0) return;  // an unknown value stays where it is
        // Adding n first keeps the remainder from going negative: from index 0 of 3 this gives (0
        // + 3 - 1) % 3 = 2.
        index = (index + n - 1) % n;
    }
    targetingSlider->SetValue(static_cast<float>(types[index]));
}

float Settings::NearestOfferedTargeting(float value) const {
    float best = value, bestDistance = 1e9f;
    for (TargetingType t : OfferedTypes()) {
        const float d = std::fabs(static_cast<float>(t) - value);
        // The strict comparison lets the type listed first win a tie: 1 lies equally far from 0
        // and 2, so the list's own order decides. A NaN never compares as nearer and comes back
        // unchanged.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<float>(t);
        }
    }
    return best;
}

void Settings::SliderMusicDidChange() {
    if (auto* music = MusicSource(); music && musicSlider) music->SetVolume(musicSlider->value());
}

void Settings::SliderSoundFxDidChange() {
    if (auto* effects = EffectsSource(); effects && soundFxSlider) effects->SetVolume(soundFxSlider->value());
}

void Settings::SliderSoundFxDidChangeEnd() { PlayPreviewSound(); }

void Settings::PlayPreviewSound() {
    if (auto* effects = EffectsSource(); effects && sampleSoundFxClip) effects->PlayOneShot(*sampleSoundFxClip);
}

// These values last until the next Update, where ReadAimInput writes both again.
void Settings::MoveCrosshairs(float x, float y) {
    deltaX = x;
    deltaY = y;
}

// ---- Storing ----

void Settings::SaveMusicVolume() {
    if (GameManager* gm = GameManager::instance) gm->gameData->SetMusicVolume(ValueOf(musicSlider));
}

void Settings::SaveSoundFxVolume() {
    if (GameManager* gm = GameManager::instance) gm->gameData->SetSoundFXVolume(ValueOf(soundFxSlider));
}

// The data takes a whole number, so a handle left between two choices is stored with its fraction
// cut: 1.6 becomes 1.
void Settings::SaveTargetingType() {
    if (GameManager* gm = GameManager::instance)
        gm->gameData->SetTargetingType(WholeTargeting(ValueOf(targetingSlider)));
}

void Settings::SaveCrosshairsSensitivity() {
    if (GameManager* gm = GameManager::instance) gm->gameData->SetSensitivity(ValueOf(crosshairsSlider));
}

// The values are stored before the load is asked for, because they are read from this scene's own
// sliders.
void Settings::BackToMenu() {
    StoreAndReport();
    engine::SceneManager::LoadScene("MainMenu");
}

void Settings::OpenDisplaySettings() {
    StoreAndReport();
    engine::SceneManager::LoadScene("DisplaySettings");
}

// The four saves always run; the proposal and the write to disk happen only when a value differs
// from the baseline. The baseline is not moved afterwards, so a second call with the same changes
// proposes and writes them again.
void Settings::StoreAndReport() {
    SaveMusicVolume();
    SaveSoundFxVolume();
    SaveTargetingType();
    SaveCrosshairsSensitivity();
    const float sensitivity = ValueOf(crosshairsSlider), targeting = ValueOf(targetingSlider);
    const float sound = ValueOf(soundFxSlider), music = ValueOf(musicSlider);
    GameManager* gm = GameManager::instance;
    // No tolerance is needed, since an untouched slider still holds the very float the baseline
    // was read from.
    if (gm && (sensitivity != initialCrosshairs || targeting != initialTargetingSlider || sound != initialSound ||
               music != initialMusic)) {
        gm->settingsDraft.Propose({.musicVolume = music,
                                   .soundFxVolume = sound,
                                   .crosshairsSensitivity = sensitivity,
                                   .targeting = targeting});
        // Written to disk now, so a later crash cannot take the player's new settings with it.
        if (gm->saveLoad) gm->saveLoad->PerformAutoSave();
    }
}

void Settings::OpenControls() {
    StoreAndReport();
    engine::SceneManager::LoadScene("Controls");
}

// ---- Helpers ----

engine::AudioSource* Settings::MusicSource() const { return gameObject().GetComponent<engine::AudioSource>(); }

// The effects source belongs to the game manager, so without one the sound slider still moves but
// sets no volume and plays no sample.
engine::AudioSource* Settings::EffectsSource() const {
    return GameManager::instance ? GameManager::instance->secondaryAudio : nullptr;
}

// The reference is to the game manager's own list, which is why the methods that sort the types
// work on a copy.
const std::vector<GameManager::TargetingType>& Settings::OfferedTypes() const {
    return GameManager::instance ? GameManager::instance->aiming.offered : NoTypes();
}

}  // namespace game
