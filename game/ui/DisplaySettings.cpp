/*
 * Runs the display and access page from one piece of state, activeElement, which names the
 * highlighted row or the back button. Each frame ReadAndProcessInput turns keys and pad buttons
 * into highlight moves or value steps, and every step ends up in ChangeRow. The chosen values are
 * not kept here: ChangeRow writes them to PlayerOptions or the screen, and Refresh reads them back
 * into the captions and the preview. Colour then repaints the rows, and BackToSettings saves
 * before it loads the settings board.
 */
#include "game/ui/DisplaySettings.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Rumble.h"
#include "engine/prefs/WindowPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/core/SafeAreaFit.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/i18n/Translate.h"
#include "game/ui/Settings.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Input;
using engine::KeyCode;

// Accepts null, so a row with a missing caption, value or arrow is still painted as far as it
// goes.
void Paint(engine::Graphic* g, engine::Color c) {
    if (g) g->color = c;
}

/// The next (or previous) of `count` choices, wrapping.
int Step(int value, int count, bool increase) { return (value + (increase ? 1 : count - 1)) % count; }

const char* OnOff(bool on) { return on ? "settings_on" : "settings_off"; }

// Red leaves the switch for the final return, which also serves a value outside the enum. SizeKey
// treats Normal the same way.
const char* ColourKey(CrosshairColour c) {
    switch (c) {
        case CrosshairColour::Yellow: return "settings_crosshair_yellow";
        case CrosshairColour::HighContrast: return "settings_crosshair_contrast";
        case CrosshairColour::Red: break;
    }
    return "settings_crosshair_red";
}

const char* SizeKey(CrosshairSize s) {
    switch (s) {
        case CrosshairSize::Small: return "settings_size_small";
        case CrosshairSize::Large: return "settings_size_large";
        case CrosshairSize::Normal: break;
    }
    return "settings_size_normal";
}

}  // namespace

void DisplaySettings::Awake() {
    player_ = engine::InputMapper::Instance().GetPlayer(0);
    if (GameManager::instance) FitToSafeArea(safeArea.get());
}

void DisplaySettings::Start() {
    activeElement = kFullScreenRow;
    if (GameManager* gm = GameManager::instance) {
        gm->router.RegisterUnrouted();
        gm->SceneSetup(&gameObject());
    }
    // Music that is already playing is left alone, so it does not start over.
    if (auto* music = gameObject().GetComponent<engine::AudioSource>(); music && music->clip && !music->isPlaying())
        music->Play();
    SetCaptions();
    // The page opens on a row, so the event system must not hold the back button as selected.
    SelectBackButton(false);
    Refresh();
}

void DisplaySettings::SetCaptions() {
    SetCaption(titleLabel, "settings_display_access");
    SetCaption(rows[kFullScreenRow].caption, "settings_fullscreen");
    SetCaption(rows[kColourRow].caption, "settings_crosshair_colour");
    SetCaption(rows[kSizeRow].caption, "settings_crosshair_size");
    SetCaption(rows[kMotionRow].caption, "settings_reduced_motion");
    SetCaption(rows[kVibrationRow].caption, "settings_vibration");
    SetCaption(backButtonLabel, "main_back");
}

void DisplaySettings::Update() {
    // Input comes before Colour, so a moved highlight is painted in the same frame.
    ReadAndProcessInput();
    // F11 or Alt+Enter may have turned full screen over while the page is open.
    if (engine::Screen::fullScreen() != shownFullScreen_) Refresh();
    Colour();
}

void DisplaySettings::ReadAndProcessInput() {
    int x = 0, y = 0;
    bool fire = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    bool back = false;
    // The arrow keys work here as on every menu, beside the mapped moves (WASD, the d-pad).
    if (Input::GetKeyDown(KeyCode::RightArrow)) x = 1;
    // Later checks overwrite earlier ones: left beats right when both go down in one frame, and a
    // mapped move below beats the arrow keys.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) x = -1;
    if (Input::GetKeyDown(KeyCode::UpArrow)) y = 1;
    if (Input::GetKeyDown(KeyCode::DownArrow)) y = -1;
    if (player_) {
        if (player_->GetPositiveButtonDown("Move Horizontal"))
            x = 1;
        else if (player_->GetNegativeButtonDown("Move Horizontal"))
            x = -1;
        if (player_->GetPositiveButtonDown("Move Vertical"))
            y = 1;
        else if (player_->GetNegativeButtonDown("Move Vertical"))
            y = -1;
        fire = fire || player_->GetButtonDown("Fire");
        back = player_->GetButtonDown("Back");
    }
    // Leaving wins over everything else pressed in this frame; no value is changed on the way out.
    if (back) {
        BackToSettings();
        return;
    }
    // A vertical move suppresses a horizontal one in the same frame. Up is y = 1, so a negative y
    // moves the highlight down.
    if (y != 0) {
        ChangeHighlight(y < 0);
    } else if (x != 0 && activeElement >= 0) {
        // The back button's row is -2, so the test for a row of 0 or more keeps left and right
        // from acting on it.
        ChangeValue(x > 0);
    }
    // Not an else branch: Fire acts on the row highlighted after this frame's move, and adds a
    // second step if a sideways move came with it.
    if (fire) {
        if (activeElement == kBackButtonRow) {
            if (backButton) backButton->Press();
        } else {
            ChangeValue(true);
        }
    }
}

void DisplaySettings::ChangeHighlight(bool moveDown) {
    int row = activeElement;
    // The back button's -2 does not neighbour the row numbers, so the ring is closed by hand.
    // Going down runs 3, 4, -2, 0; going up runs 1, 0, -2, 4.
    if (row == kBackButtonRow)
        row = moveDown ? 0 : kRowCount - 1;
    else if (moveDown)
        row = row + 1 >= kRowCount ? kBackButtonRow : row + 1;
    else
        row = row == 0 ? kBackButtonRow : row - 1;
    activeElement = row;
    SelectBackButton(row == kBackButtonRow);
}

void DisplaySettings::Highlight(int row) {
    // Turns down the back button's -2 as well as rows past the end; the back button is reached
    // through ChangeHighlight.
    if (row < 0 || row >= kRowCount) return;
    activeElement = row;
    SelectBackButton(false);
}

void DisplaySettings::SelectBackButton(bool on) {
    // Any ordinary row clears the selection, so the event system and activeElement do not point at
    // different things.
    if (auto* events = engine::EventSystem::current())
        events->SetSelectedGameObject(on && backButton ? &backButton->gameObject() : nullptr);
}

// With the back button highlighted this does nothing, as ChangeRow has no case for -2.
void DisplaySettings::ChangeValue(bool increase) { ChangeRow(activeElement, increase); }

void DisplaySettings::ChangeRow(int row, bool increase) {
    // The on/off rows (full screen, motion, vibration) ignore `increase`: either direction flips
    // them.
    switch (row) {
        case kFullScreenRow: {
            // The device turns the window to match; the choice holds for the next start too.
            const bool on = !engine::Screen::fullScreen();
            engine::Screen::SetFullScreen(on);
            engine::WindowPrefs::StoreFullScreen(on);
            break;
        }
        case kColourRow:
            // Step wraps the stored index. With a count of 3, forwards from 2 gives (2 + 1) % 3 =
            // 0, and backwards from 0 gives (0 + 2) % 3 = 2; adding count - 1 avoids the negative
            // remainder that subtracting 1 could leave.
            PlayerOptions::SetCrosshairColour(static_cast<CrosshairColour>(
                Step(static_cast<int>(PlayerOptions::crosshairColour()), PlayerOptions::kColourCount, increase)));
            break;
        case kSizeRow:
            PlayerOptions::SetCrosshairSize(static_cast<CrosshairSize>(
                Step(static_cast<int>(PlayerOptions::crosshairSize()), PlayerOptions::kSizeCount, increase)));
            break;
        case kMotionRow: PlayerOptions::SetReducedMotion(!PlayerOptions::reducedMotion()); break;
        case kVibrationRow:
            PlayerOptions::SetVibration(!PlayerOptions::vibration());
            // Turned on: the pad says so itself.
            if (PlayerOptions::vibration()) engine::Rumble::ShakePlayer(0, 0.5f, 0.15f);
            break;
        // An unknown row returns here, before the highlight or the captions are touched.
        default: return;
    }
    // The changed row need not be the highlighted one, so the highlight follows the change.
    Highlight(row);
    Refresh();
}

void DisplaySettings::Refresh() {
    auto value = [this](int row, const char* key) {
        if (rows[static_cast<std::size_t>(row)].value)
            rows[static_cast<std::size_t>(row)].value->SetText(Translate(key));
    };
    value(kFullScreenRow, OnOff(engine::Screen::fullScreen()));
    value(kColourRow, ColourKey(PlayerOptions::crosshairColour()));
    value(kSizeRow, SizeKey(PlayerOptions::crosshairSize()));
    value(kMotionRow, OnOff(PlayerOptions::reducedMotion()));
    value(kVibrationRow, OnOff(PlayerOptions::vibration()));
    // Update compares against this copy. Were it not renewed here, one outside change of full
    // screen would trigger a Refresh in every later frame.
    shownFullScreen_ = engine::Screen::fullScreen();
    if (crosshairPreview) {
        crosshairPreview->sprite = engine::SpriteLibrary::Load(PlayerOptions::CrosshairSprite(0, true));
        // The preview is square and follows the size option: 40 pixels at a scale of 1.5 would
        // give a side of 60.
        const float side = PlayerOptions::CrosshairPixels() * previewScale;
        if (auto* rt = crosshairPreview->gameObject().GetComponent<engine::RectTransform>())
            rt->sizeDelta = {side, side};
    }
    Colour();
}

void DisplaySettings::Colour() {
    for (int i = 0; i < kRowCount; ++i) {
        // With the back button highlighted no index matches, so all rows turn grey.
        const engine::Color c = activeElement == i ? green : grey;
        const Row& r = rows[static_cast<std::size_t>(i)];
        Paint(r.caption.get(), c);
        Paint(r.value.get(), c);
        Paint(r.left.get(), c);
        Paint(r.right.get(), c);
    }
}

void DisplaySettings::BackToSettings() {
    // Everything was stored as it changed; this puts it on disk.
    if (GameManager* gm = GameManager::instance; gm && gm->saveLoad) gm->saveLoad->PerformAutoSave();
    // Set before the scene load, so the settings draft already holds the row when the board is
    // built.
    if (GameManager* gm = GameManager::instance) gm->settingsDraft.SetOpenRow(Settings::kDisplayButtonRow);
    engine::SceneManager::LoadScene("Settings");
}

}  // namespace game
