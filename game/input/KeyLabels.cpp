/*
 * Turns a binding into what is drawn for it, a text and a sprite, and works out how wide that
 * drawing is. For splits by device, takes keyboard text from KeyName and gamepad text from
 * PadName, and leaves the text empty where the picture says enough. CapWidth then takes the
 * finished label and stretches only those that do not keep their shape. Words are translated when
 * the label is made, so a label kept through a change of language has to be made again.
 */
#include "game/input/KeyLabels.h"

#include <algorithm>
#include <array>

#include "engine/input/GamepadLayout.h"
#include "game/i18n/Translate.h"

namespace game {
namespace {

using engine::KeyCode;

// Holds a language key for Translate, not text to draw.
struct Word {
    KeyCode key;
    const char* languageKey;
};

// Keys whose cap carries a word, in the player's language.
constexpr std::array kWords{
    Word{KeyCode::Space, "key_space"},
    Word{KeyCode::Return, "key_enter"},
    Word{KeyCode::KeypadEnter, "key_enter"},
    Word{KeyCode::Backspace, "key_backspace"},
    Word{KeyCode::RightControl, "key_right_ctrl"},
    Word{KeyCode::LeftControl, "key_left_ctrl"},
    Word{KeyCode::RightShift, "key_right_shift"},
    Word{KeyCode::LeftShift, "key_left_shift"},
    Word{KeyCode::LeftAlt, "key_left_alt"},
    Word{KeyCode::RightAlt, "key_right_alt"},
    Word{KeyCode::End, "key_end"},
    Word{KeyCode::Home, "key_home"},
    Word{KeyCode::Delete, "key_delete"},
    Word{KeyCode::Insert, "key_insert"},
    Word{KeyCode::PageUp, "key_pageup"},
    Word{KeyCode::PageDown, "key_pagedown"},
    Word{KeyCode::CapsLock, "key_capslock"},
};

// Holds text that is drawn as it stands, in every language.
struct Glyph {
    KeyCode key;
    const char* text;
};

// Keys whose cap shows the character printed on it.
constexpr std::array kGlyphs{
    Glyph{KeyCode::UpArrow, "\u2191"},
    Glyph{KeyCode::DownArrow, "\u2193"},
    Glyph{KeyCode::LeftArrow, "\u2190"},
    Glyph{KeyCode::RightArrow, "\u2192"},
    Glyph{KeyCode::Tab, "Tab"},
    Glyph{KeyCode::Escape, "Esc"},
    Glyph{KeyCode::Quote, "'"},
    Glyph{KeyCode::Comma, ","},
    Glyph{KeyCode::Minus, "-"},
    Glyph{KeyCode::Period, "."},
    Glyph{KeyCode::Slash, "/"},
    Glyph{KeyCode::Semicolon, ";"},
    Glyph{KeyCode::Equals, "="},
    Glyph{KeyCode::LeftBracket, "["},
    Glyph{KeyCode::Backslash, "\\"},
    Glyph{KeyCode::RightBracket, "]"},
    Glyph{KeyCode::BackQuote, "`"},
    Glyph{KeyCode::KeypadPeriod, "Num ."},
    Glyph{KeyCode::KeypadDivide, "Num /"},
    Glyph{KeyCode::KeypadMultiply, "Num *"},
    Glyph{KeyCode::KeypadMinus, "Num -"},
    Glyph{KeyCode::KeypadPlus, "Num +"},
    Glyph{KeyCode::KeypadEquals, "Num ="},
    Glyph{KeyCode::Pause, "Pause"},
    Glyph{KeyCode::Numlock, "Num"},
    Glyph{KeyCode::ScrollLock, "Scroll"},
    Glyph{KeyCode::Clear, "Clear"},
};

// Scoped enum values cannot be subtracted or offset directly, and the ranges below need both.
int Code(KeyCode k) { return static_cast<int>(k); }

/// Characters, not bytes: arrows and accented letters take one place each.
std::size_t Glyphs(const std::string& s) {
    // In UTF-8 every byte of a character after its first has 10 as its top bits, so those are
    // skipped. The up arrow is the three bytes E2 86 91, of which only E2 is counted.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// Null means the cap carries no translated word, though KeyName still has a name for it. Return
// and KeypadEnter share one language key, so the result does not identify the key.
const char* KeyLabels::WordKey(KeyCode key) {
    for (const Word& w : kWords)
        if (w.key == key) return w.languageKey;
    return nullptr;
}

// The two tables are searched first, then the runs of letters, digits and function keys, and the
// engine's own name is the last resort. Each run relies on its key codes being consecutive.
std::string KeyLabels::KeyName(KeyCode key) {
    const int code = Code(key);
    for (const Word& w : kWords)
        if (w.key == key) return Translate(w.languageKey);
    for (const Glyph& g : kGlyphs)
        if (g.key == key) return g.text;
    // The distance from A gives the letter: C is 2 past A, and 'A' + 2 is 'C'.
    if (code >= Code(KeyCode::A) && code <= Code(KeyCode::Z))
        return std::string(1, static_cast<char>('A' + code - Code(KeyCode::A)));
    if (code >= Code(KeyCode::Alpha0) && code <= Code(KeyCode::Alpha9))
        return std::to_string(code - Code(KeyCode::Alpha0));
    // The prefix tells keypad 7, "Num 7", from the 7 of the top row.
    if (code >= Code(KeyCode::Keypad0) && code <= Code(KeyCode::Keypad9))
        return "Num " + std::to_string(code - Code(KeyCode::Keypad0));
    // F1 is at distance 0, hence the 1 added: F12 is 11 past F1 and gives "F12".
    if (code >= Code(KeyCode::F1) && code <= Code(KeyCode::F12))
        return "F" + std::to_string(code - Code(KeyCode::F1) + 1);
    return engine::KeyCodeName(key);
}

std::string KeyLabels::PadName(const engine::BindingElement& e) {
    using engine::GamepadAxis;
    using engine::GamepadButton;
    // The kind decides how the index is read, since axes and buttons are numbered separately.
    if (e.kind == engine::BindingElement::Kind::Axis) {
        if (e.index == static_cast<int>(GamepadAxis::LeftTrigger)) return "LT";
        if (e.index == static_cast<int>(GamepadAxis::RightTrigger)) return "RT";
        return std::string(engine::GamepadAxisName(e.index));
    }
    switch (static_cast<GamepadButton>(e.index)) {
        case GamepadButton::A: return "A";
        case GamepadButton::B: return "B";
        case GamepadButton::X: return "X";
        case GamepadButton::Y: return "Y";
        case GamepadButton::Back: return "Select";
        case GamepadButton::Guide: return "Guide";
        case GamepadButton::Start: return "Start";
        case GamepadButton::LeftStick: return "L3";
        case GamepadButton::RightStick: return "R3";
        case GamepadButton::LeftShoulder: return "LB";
        case GamepadButton::RightShoulder: return "RB";
        // For draws the d-pad as a picture without text, so these arrows serve callers that ask
        // for the name itself.
        case GamepadButton::DPadUp: return "\u2191";
        case GamepadButton::DPadDown: return "\u2193";
        case GamepadButton::DPadLeft: return "\u2190";
        case GamepadButton::DPadRight: return "\u2192";
        default: return std::string(engine::GamepadButtonName(e.index));
    }
}

KeyLabel KeyLabels::For(const ShownBinding& b) {
    if (b.device == ControlDevice::Gamepad) {
        using engine::GamepadButton;
        const int i = b.element.index;
        // Relies on A, B, X and Y having the lowest button numbers.
        const bool face =
            b.element.kind == engine::BindingElement::Kind::Button && i <= static_cast<int>(GamepadButton::Y);
        if (face) return {PadName(b.element), "art/ui/pad_button", false, true};
        // Covers the stick axes only. The triggers are axes too, but they go on to the last return
        // and become "LT" or "RT" on a pill.
        if (b.element.kind == engine::BindingElement::Kind::Axis &&
            i <= static_cast<int>(engine::GamepadAxis::RightY)) {
            // Both axes of a stick give the same label: LeftX and LeftY are each drawn as "L".
            const bool left = i <= static_cast<int>(engine::GamepadAxis::LeftY);
            return {left ? "L" : "R", "art/ui/pad_stick", false, true};
        }
        const bool dpad = b.element.kind == engine::BindingElement::Kind::Button &&
                          i >= static_cast<int>(GamepadButton::DPadUp) &&
                          i <= static_cast<int>(GamepadButton::DPadRight);
        if (dpad) {
            // The order must follow the button numbers from DPadUp on, because the distance from
            // DPadUp is the index: DPadLeft is 2 and picks the third sprite. The range test above
            // keeps that index within 0 to 3.
            static constexpr const char* kDpad[4] = {"art/ui/pad_dpad_up", "art/ui/pad_dpad_down",
                                                     "art/ui/pad_dpad_left", "art/ui/pad_dpad_right"};
            return {"", kDpad[i - static_cast<int>(GamepadButton::DPadUp)], false, true};
        }
        // Shoulders, triggers, Start and the rest have names of varying length, so this label is
        // left free to stretch in CapWidth.
        return {PadName(b.element), "art/ui/pad_pill"};
    }
    if (b.mouse) {
        // Left and right click share one sprite and have no text, so this flag is all that tells
        // them apart.
        const bool right = b.element.index == Code(KeyCode::Mouse1);
        return {"", "art/ui/tutorial_mouse", right, true};
    }
    // A keyboard element's index is a KeyCode value, the same form in which ControlRows stores its
    // fixed keys.
    return {KeyName(static_cast<KeyCode>(b.element.index)), "art/ui/key_cap"};
}

// The result is in the same unit as the height. The mouse sprite is matched by its path, so the
// name here must stay equal to the one For uses.
float KeyLabels::CapWidth(const KeyLabel& label, float height) {
    // The mouse picture is drawn 4 to 3, so a height of 60 gives a width of 80; other fixed shapes
    // are square.
    if (label.keepsShape) return label.sprite == "art/ui/tutorial_mouse" ? height * 4.0f / 3.0f : height;
    // About a quarter of the cap's height a letter, and a margin each side.
    const float perGlyph = height * 0.27f;
    // Never narrower than a square. At height 100, "A" needs 27 + 60 = 87 and is widened to 100,
    // while "Esc" needs 81 + 60 = 141 and gets it.
    return std::max(height, perGlyph * static_cast<float>(Glyphs(label.text)) + height * 0.6f);
}

}  // namespace game
