#pragma once
// The game's own key codes. The numbers are fixed (menus and settings name keys by them),
// so devices translate their native codes into these and nothing else leaks through.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    // Letters use the lower-case ASCII codes.
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    KeypadEquals = 272,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Numlock = 300,
    CapsLock = 301,
    ScrollLock = 302,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    // Mouse buttons are keys too, so a key binding can name the right button.
    Mouse0 = 323,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
    // Button n of any joystick; joystick k (1 to 4) has its own block of 20 from 330 + 20 k.
    JoystickButton0 = 330,
    JoystickButton1,
    JoystickButton2,
    JoystickButton3,
    JoystickButton4,
    JoystickButton5,
    JoystickButton6,
    JoystickButton7,
    JoystickButton8,
    JoystickButton9,
    JoystickButton10,
    JoystickButton11,
    JoystickButton12,
    JoystickButton13,
    JoystickButton14,
    JoystickButton15,
    JoystickButton16,
    JoystickButton17,
    JoystickButton18,
    JoystickButton19,
    Last = 429,
};

/// Number of distinct key codes (every code is below this).
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Last) + 1;
/// Buttons per joystick that have key codes.
inline constexpr int kJoystickKeyButtons = 20;
/// Joysticks (1-based) that have their own block of key codes.
inline constexpr int kJoystickKeyBlocks = 4;

/// Key code of `button` on joystick `joystick`: 0 = any joystick, 1 to 4 = that joystick.
/// Answers KeyCode::None outside those ranges.
constexpr KeyCode JoystickButtonKey(int joystick, int button) {
    if (joystick < 0 || joystick > kJoystickKeyBlocks || button < 0 || button >= kJoystickKeyButtons)
        return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + joystick * kJoystickKeyButtons + button);
}

constexpr KeyCode MouseButtonKey(int button) {
    return button < 0 || button > 6 ? KeyCode::None : static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

constexpr bool IsValidKeyCode(int code) { return code > 0 && code < kKeyCodeCount; }

/// The configuration name of a key ("Space", "A", "LeftControl", "Joystick2Button3"), or "" if it has none.
std::string KeyCodeName(KeyCode key);
/// The key of a configuration name, exact spelling; nullopt when no key has that name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
