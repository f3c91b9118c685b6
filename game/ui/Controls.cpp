/*
 * Drives the key rebinding screen as a small state machine around captureRow. ShowPage fills the
 * row views from the control list of the chosen device, matching them by index. Update then reads
 * either menu navigation or, while a row waits, the next key or button. RowClicked starts the
 * wait, ReadCapture finds the press and hands it to Offer, and Offer ends the wait before it
 * checks, binds, saves and reports. Refresh redraws the caps after each of these changes, and the
 * status line carries the prompt or the result.
 */
#include "game/ui/Controls.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/GamepadLayout.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SafeAreaFit.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/i18n/Translate.h"
#include "game/input/KeyLabels.h"
#include "game/ui/Settings.h"
#include "game/uikit/KeyCapStrip.h"

namespace game {
namespace {

using engine::BindingElement;
using engine::Input;
using engine::KeyCode;
using Kind = BindingElement::Kind;

// Replaces the first occurrence only; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// The margin inside a row and the room between its words and its caps.
constexpr float kRowInset = 24, kCaptionGap = 18;

/// A caption alone sits in the middle of its row; with a note under it, higher.
void CentreCaption(const engine::Ref<engine::Text>& caption, bool alone) {
    if (!caption) return;
    if (auto* rt = caption->gameObject().GetComponent<engine::RectTransform>()) rt->anchoredPosition.y = alone ? 0 : 12;
}

/// The row's name and note take what the caps leave of the row.
void FitCaptions(const engine::Ref<engine::Text>& caption, const engine::Ref<engine::Text>& hint, float capsWidth) {
    for (const auto* label : {caption.get(), hint.get()}) {
        if (!label) continue;
        auto* rt = label->gameObject().GetComponent<engine::RectTransform>();
        auto* row = label->transform().parent();
        auto* rowRt = row ? row->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rt || !rowRt) continue;
        const float inner = rowRt->sizeDelta.x - 2 * kRowInset;
        // In a row 766 wide the inner room is 718, so caps of 200 leave 718 - 200 - 18 = 500 for
        // the words. The floor of 120 keeps the label from shrinking to nothing, or to a negative
        // width, beside very wide caps.
        const float width = std::max(120.0f, inner - capsWidth - kCaptionGap);
        rt->sizeDelta.x = width;
        // Places the label's centre, measured from the row's centre, so that its left edge stays
        // at the inset whatever the width. For a row of 766 and a label of 500 that is -383 + 24 +
        // 250 = -109, which puts the left edge at -359.
        rt->anchoredPosition.x = -rowRt->sizeDelta.x / 2 + kRowInset + width / 2;
    }
}

/// Seconds in which nothing navigates after a capture ends.
constexpr float kAfterCapture = 0.3f;

/// A trigger counts as pulled from half way.
constexpr float kTriggerPull = 0.5f;

/// The gamepad's sticks, which no rebinding moves.
std::vector<ShownBinding> Stick(bool left) {
    ShownBinding s;
    s.device = ControlDevice::Gamepad;
    // The horizontal axis alone stands for the whole stick on the cap.
    s.element = {Kind::Axis, static_cast<int>(left ? engine::GamepadAxis::LeftX : engine::GamepadAxis::RightX)};
    s.fixed = true;
    return {s};
}

ShownBinding FixedKeyCap(KeyCode key) {
    ShownBinding s;
    s.element = {Kind::Button, static_cast<int>(key)};
    s.fixed = true;
    return s;
}

}  // namespace

void Controls::Awake() {
    // Fetched before Start, which uses the player's joystick count to pick the first page.
    player_ = engine::InputMapper::Instance().GetPlayer(0);
    if (GameManager::instance) FitToSafeArea(safeArea.get());
}

void Controls::Start() {
    GameManager* gm = GameManager::instance;
    // The dispatcher's raw keys act on the registered screen: none of them reach this one.
    if (gm) gm->router.RegisterUnrouted();
    if (gm) gm->SceneSetup(&gameObject());
    if (auto* music = gameObject().GetComponent<engine::AudioSource>(); music && music->clip && !music->isPlaying())
        music->Play();
    Layout();
    // The page of the device the player drives the menus with.
    const bool pad = player_ && player_->joystickCount() > 0;
    ShowPage(pad ? ControlDevice::Gamepad : ControlDevice::Keyboard);
}

// Sets the texts that are the same on both pages, so it runs once; whatever depends on the page is
// written by ShowPage and Refresh.
void Controls::Layout() {
    SetText(titleLabel, Translate("settings_controls"));
    SetText(keyboardTabLabel, Translate("controls_keyboard"));
    SetText(gamepadTabLabel, Translate("controls_gamepad"));
    SetText(restoreLabel, Translate("controls_restore"));
    SetText(backLabel, Translate("main_back"));
}

// ---- Pages ----

void Controls::ShowPage(ControlDevice device) {
    // Must come before the page changes: captureRow is an index into the old page's list and would
    // name a different control on the new one.
    CancelCapture();
    page = device;
    const auto& list = ControlRows::For(page);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowView& view = rows[i];
        const bool used = i < list.size();
        // Places beyond the end of this page's list are hidden, and come back when a page with
        // more controls is shown.
        if (view.button) view.button->gameObject().SetActive(used);
        if (!used) continue;
        SetText(view.caption, Translate(list[i].captionKey));
        SetText(view.hint, list[i].hintKey.empty() ? "" : Translate(list[i].hintKey));
        CentreCaption(view.caption, list[i].hintKey.empty());
    }
    // The fixed rows: the number keys and the window's keys on the keyboard page, the sticks on
    // the gamepad's.
    for (std::size_t i = 0; i < fixedRows.size(); ++i) {
        FixedView& view = fixedRows[i];
        if (engine::Transform* row = view.caption ? view.caption->transform().parent() : nullptr)
            row->gameObject().SetActive(page == ControlDevice::Keyboard || i < 2);
        if (page == ControlDevice::Keyboard) {
            static const char* const kCaptions[] = {"control_weapons", "controls_fullscreen", "controls_screenshot"};
            // The clamp keeps the index inside the three captions; any row after the third would
            // repeat the last one.
            SetText(view.caption, Translate(kCaptions[std::min<std::size_t>(i, 2)]));
            SetText(view.hint, "");
            CentreCaption(view.caption, true);
            std::vector<ShownBinding> caps;
            if (i == 0)
                caps = {FixedKeyCap(KeyCode::Alpha1), FixedKeyCap(KeyCode::Alpha2), FixedKeyCap(KeyCode::Alpha3)};
            else
                caps = {FixedKeyCap(i == 1 ? KeyCode::F11 : KeyCode::F12)};
            // Show returns the width the caps take, which decides how much is left for the words.
            if (view.caps) FitCaptions(view.caption, view.hint, view.caps->Show(caps));
        } else {
            SetText(view.caption, Translate(i == 0 ? "settings_targeting_leftstick" : "controls_rightstick"));
            SetText(view.hint, Translate(i == 0 ? "controls_hint_leftstick" : "controls_hint_rightstick"));
            CentreCaption(view.caption, false);
            if (view.caps) FitCaptions(view.caption, view.hint, view.caps->Show(Stick(i == 0)));
        }
    }
    if (keyboardTabFace)
        keyboardTabFace->color =
            page == ControlDevice::Keyboard ? engine::Color::white() : engine::Color{0.75f, 0.7f, 0.65f, 1};
    if (gamepadTabFace)
        gamepadTabFace->color =
            page == ControlDevice::Gamepad ? engine::Color::white() : engine::Color{0.75f, 0.7f, 0.65f, 1};
    // Runs after the fixed rows have drawn their caps, because the legend's visibility is counted
    // from what the strips show now.
    Refresh();
    ShowHint();
}

void Controls::Refresh() {
    const auto& list = ControlRows::For(page);
    for (std::size_t i = 0; i < rows.size() && i < list.size(); ++i) {
        if (!rows[i].caps) continue;
        const float width = rows[i].caps->Show(ControlRows::Shown(page, list[i]));
        FitCaptions(rows[i].caption, rows[i].hint, width);
    }
    // The legend explains the grey caps: a page without any has no need of it.
    bool grey = false;
    for (std::size_t i = 0; i < rows.size() && i < list.size(); ++i)
        if (rows[i].caps && rows[i].caps->fixedShown() > 0) grey = true;
    for (const FixedView& view : fixedRows)
        if (view.caps && view.caps->fixedShown() > 0) grey = true;
    if (fixedLegendLabel) fixedLegendLabel->gameObject().SetActive(grey);
    // A pad's fixed buttons and sticks are its own pictures drawn darker, not grey keys.
    SetText(fixedLegendLabel, Translate(page == ControlDevice::Gamepad ? "controls_fixed_pad" : "controls_fixed"));
}

void Controls::ShowHint() {
    const bool noPad = page == ControlDevice::Gamepad && engine::InputMapper::Instance().joysticks().empty();
    // Comes first because asking for a button press makes no sense when no pad is connected.
    if (noPad) return SetStatus(Translate("controls_no_gamepad"), inkColour);
    if (page == ControlDevice::Keyboard) return SetStatus(Translate("controls_choose"), inkColour);
    // The button that chooses is the fire button, wherever the player has put it.
    const ControlRow* fire = ControlRows::Find(page, "fire");
    const auto button = fire ? ControlRows::Primary(page, *fire) : std::nullopt;
    // Falls back to "A" when the page has no fire row or that row has no primary binding.
    SetStatus(Replace(Translate("controls_choose_pad"), "{button}", button ? KeyLabels::PadName(*button) : "A"),
              inkColour);
}

// Gives an empty string for a row outside the page's list, including the -1 that means no row
// waits.
std::string Controls::Caption(int row) const {
    const auto& list = ControlRows::For(page);
    return row >= 0 && row < static_cast<int>(list.size()) ? Translate(list[static_cast<std::size_t>(row)].captionKey)
                                                           : "";
}

std::string Controls::ElementName(const BindingElement& e) const {
    if (page == ControlDevice::Gamepad) return KeyLabels::PadName(e);
    // On the keyboard page the element's index is the key code itself.
    return KeyLabels::KeyName(static_cast<KeyCode>(e.index));
}

void Controls::SetStatus(const std::string& text, engine::Color colour) {
    if (!statusLabel) return;
    statusLabel->SetText(text);
    statusLabel->color = colour;
}

// ---- Rebinding ----

void Controls::RowClicked(int row) {
    // Any row number ends the wait, not just the waiting row's. The scene's tab, Restore and Back
    // buttons rely on this: they send -1 during a capture instead of doing their own job.
    if (capturing()) {
        // A second click gives up, as Escape does.
        CancelCapture();
        ShowHint();
        return;
    }
    // Outside a capture, -1 and numbers past the list are ignored, so captureRow always indexes a
    // real control when it is set.
    if (row < 0 || row >= static_cast<int>(ControlRows::For(page).size())) return;
    captureRow = row;
    captureFrame_ = engine::Time::frameCount();
    // Takes the starting trigger positions now, so that only a pull made after this point counts.
    RememberTriggers();
    const char* prompt = page == ControlDevice::Gamepad ? "controls_press_button" : "controls_press_key";
    SetStatus(Replace(Translate(prompt), "{action}", Caption(row)), inkColour);
    // Checked against the views separately, since the test above covers only the control list.
    // CancelCapture clears the flag again, and the Refresh below makes the change visible.
    if (row < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(row)].caps)
        rows[static_cast<std::size_t>(row)].caps->allFixed = true;
    Refresh();
}

void Controls::CancelCapture() {
    // The press that ended the capture must not also move through the screen (a gamepad that
    // joins player 0 with that press reports it a frame later).
    if (capturing()) navigationResumesAt_ = engine::Time::unscaledTime() + kAfterCapture;
    // Harmless when nothing is waiting: the index is then -1, and only the redraw below has any
    // effect.
    if (captureRow >= 0 && captureRow < static_cast<int>(rows.size()) &&
        rows[static_cast<std::size_t>(captureRow)].caps)
        rows[static_cast<std::size_t>(captureRow)].caps->allFixed = false;
    // Reset last, because both the navigation delay and the caps' flag above still need the old
    // value.
    captureRow = -1;
    Refresh();
}

void Controls::Offer(const BindingElement& element) {
    if (!capturing()) return;
    const ControlRow& row = ControlRows::For(page)[static_cast<std::size_t>(captureRow)];
    // Both names are taken while the row still waits; after CancelCapture the index is -1 and the
    // caption would be empty.
    const std::string action = Caption(captureRow);
    const std::string name = ElementName(element);
    CancelCapture();
    const auto primary = ControlRows::Primary(page, row);
    // Pressing the key the control already has as its primary one is reported as success, with no
    // rebinding and no save.
    if (primary && primary->kind == element.kind && primary->index == element.index) {
        SetStatus(Replace(Replace(Translate("controls_bound"), "{action}", action), "{key}", name), doneColour);
        return;
    }
    // Looked up before Rebind, so a refused key leaves the bindings as they were and nothing has
    // to be undone.
    if (auto clash = ControlRows::FindClash(page, row, element)) {
        const std::string owner = Translate(clash->captionKey);
        engine::Debug::DevLog(fmt::format("Controls: {} refused for \"{}\": \"{}\" has it", name, row.id, owner));
        SetStatus(Replace(Replace(Translate("controls_taken"), "{key}", name), "{action}", owner), refusedColour);
        Play(refusedClip);
        return;
    }
    if (!ControlRows::Rebind(page, row, element)) {
        SetStatus(Replace(Translate("controls_cannot_bind"), "{key}", name), refusedColour);
        Play(refusedClip);
        return;
    }
    Save();
    // CancelCapture redrew the row with its old key, so the caps must be drawn again now that the
    // binding has changed.
    Refresh();
    SetStatus(Replace(Replace(Translate("controls_bound"), "{action}", action), "{key}", name), doneColour);
    Play(boundClip);
}

void Controls::RestoreDefaults() {
    CancelCapture();
    engine::InputMapper::Instance().RestoreDefaultBindings();
    // Saved after the mapper has its defaults back, so that the restored bindings are what gets
    // written.
    Save();
    Refresh();
    SetStatus(Translate("controls_restored"), doneColour);
    Play(boundClip);
}

void Controls::Save() {
    GameManager* gm = GameManager::instance;
    // Uses the game's autosave when it is there; without a manager or its save object the
    // preferences are written directly.
    if (gm && gm->saveLoad)
        gm->saveLoad->PerformAutoSave();
    else
        engine::PlayerPrefs::Save();
}

void Controls::Play(const engine::AudioClip* clip) {
    // Stays silent when there is no manager, no secondary audio source or no clip.
    if (GameManager* gm = GameManager::instance; gm && gm->secondaryAudio && clip)
        gm->secondaryAudio->PlayOneShot(*clip);
}

void Controls::BackToSettings() {
    CancelCapture();
    // The row is noted on the game manager's draft before the scene change, since this component
    // belongs to the scene being left.
    if (GameManager* gm = GameManager::instance) gm->settingsDraft.SetOpenRow(Settings::kControlsButtonRow);
    engine::SceneManager::LoadScene("Settings");
}

// ---- Each frame ----

void Controls::Update() {
    // Capture and navigation exclude each other within a frame, so a key offered as a new binding
    // does not also move the selection or leave the screen.
    if (capturing()) {
        ReadCapture();
        return;
    }
    ReadNavigation();
}

void Controls::ReadCapture() {
    // The press that chose the row is not the new key.
    if (engine::Time::frameCount() <= captureFrame_) return;
    // Tested before the key scan, so Escape can't be bound on the keyboard page. It gives up on
    // the gamepad page too.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        CancelCapture();
        ShowHint();
        return;
    }
    if (page == ControlDevice::Keyboard) {
        // Skips code 0 and stops before the first mouse button, so mouse buttons are never
        // offered. If two keys go down in the same frame, the one with the lower code wins.
        for (int k = 1; k < static_cast<int>(KeyCode::Mouse0); ++k) {
            if (!Input::GetKeyDown(static_cast<KeyCode>(k))) continue;
            Offer({Kind::Button, k});
            return;
        }
        return;
    }
    const auto& pads = engine::InputMapper::Instance().joysticks();
    // A pad that joined or left changes the expected size. Taking the positions anew keeps the
    // index below in range and stops a trigger already held on a new pad from counting as a pull.
    if (triggers_.size() != pads.size() * 2) RememberTriggers();
    // Listens to every connected pad, not just those assigned to the player.
    for (std::size_t j = 0; j < pads.size(); ++j) {
        const engine::Joystick& pad = *pads[j];
        for (int b = 0; b < engine::kGamepadButtonCount; ++b) {
            if (!pad.GetButtonDown(b)) continue;
            Offer({Kind::Button, b});
            return;
        }
        const int axes[2] = {static_cast<int>(engine::GamepadAxis::LeftTrigger),
                             static_cast<int>(engine::GamepadAxis::RightTrigger)};
        for (int t = 0; t < 2; ++t) {
            float& last = triggers_[j * 2 + static_cast<std::size_t>(t)];
            const float now = pad.GetAxis(axes[t]);
            // Only the crossing counts: going from 0.3 to 0.6 is a pull, while going on from 0.6
            // to 0.9 is not.
            const bool pulled = now >= kTriggerPull && last < kTriggerPull;
            last = now;
            if (pulled) {
                Offer({Kind::Axis, axes[t]});
                return;
            }
        }
    }
}

void Controls::RememberTriggers() {
    // A trigger held when the capture begins must be let go and pulled again.
    triggers_.clear();
    // Stores two values per pad, left then right; ReadCapture finds them at j * 2 + t and depends
    // on this order.
    for (const engine::Joystick* pad : engine::InputMapper::Instance().joysticks())
        for (auto axis : {engine::GamepadAxis::LeftTrigger, engine::GamepadAxis::RightTrigger})
            triggers_.push_back(pad->GetAxis(static_cast<int>(axis)));
}

void Controls::ReadNavigation() {
    auto* events = engine::EventSystem::current();
    // Blocks Back, arrows and submit alike for a moment after a capture. Unscaled time lets the
    // delay run out even if game time is stopped. Without a player the plain keyboard keys are not
    // read here either.
    if (!player_ || engine::Time::unscaledTime() < navigationResumesAt_) return;
    // Handled before the other input, so leaving the screen wins over a direction or submit
    // pressed in the same frame.
    const bool back = player_->GetButtonDown("Back") || Input::GetKeyDown(KeyCode::Escape);
    if (back) {
        BackToSettings();
        return;
    }
    auto positive = [this](const char* a, const char* b) {
        return player_->GetPositiveButtonDown(a) || player_->GetPositiveButtonDown(b);
    };
    auto negative = [this](const char* a, const char* b) {
        return player_->GetNegativeButtonDown(a) || player_->GetNegativeButtonDown(b);
    };
    // One direction at most per frame, tried in the order right, left, up, down: right and up
    // together move right.
    engine::MoveDirection dir = engine::MoveDirection::None;
    if (positive("Move Horizontal", "Move LS Horizontal") || Input::GetKeyDown(KeyCode::RightArrow))
        dir = engine::MoveDirection::Right;
    else if (negative("Move Horizontal", "Move LS Horizontal") || Input::GetKeyDown(KeyCode::LeftArrow))
        dir = engine::MoveDirection::Left;
    else if (positive("Move Vertical", "Move LS Vertical") || Input::GetKeyDown(KeyCode::UpArrow))
        dir = engine::MoveDirection::Up;
    else if (negative("Move Vertical", "Move LS Vertical") || Input::GetKeyDown(KeyCode::DownArrow))
        dir = engine::MoveDirection::Down;
    if (events && dir != engine::MoveDirection::None) {
        // Nothing selected yet: the first arrow picks the first control.
        if (!events->currentSelectedGameObject() && !rows.empty() && rows.front().button)
            events->SetSelectedGameObject(&rows.front().button->gameObject());
        else
            events->Move(dir);
    }
    // Read after the move, so when both come in one frame the submit acts on the new selection.
    const bool submit =
        player_->GetButtonDown("Fire") || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    // With nothing selected the press only selects the first row. Otherwise it can reach
    // RowClicked through the button's listener, and captureFrame_ then keeps this same press from
    // being taken as the new binding.
    if (events && submit) {
        if (!events->currentSelectedGameObject() && !rows.empty() && rows.front().button)
            events->SetSelectedGameObject(&rows.front().button->gameObject());
        else
            events->Submit();
    }
}

}  // namespace game
