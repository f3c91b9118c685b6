/*
 * Translates key codes to configuration names and back. Both directions share one table of
 * irregular names and one of numbered ranges, so an entry added there works both ways. They try
 * letters first, then the irregular names, then the ranges, and last the joystick buttons, whose
 * names are built and parsed by arithmetic on the code. Nothing is cached, and an unknown code or
 * name gives an empty string or nullopt.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {
namespace {

struct NamedKey {
    KeyCode key;
    std::string_view name;
};

// Keys whose names do not follow from a numbered range.
constexpr std::array kNamedKeys{
    NamedKey{KeyCode::Backspace, "Backspace"},
    NamedKey{KeyCode::Tab, "Tab"},
    NamedKey{KeyCode::Clear, "Clear"},
    NamedKey{KeyCode::Return, "Return"},
    NamedKey{KeyCode::Pause, "Pause"},
    NamedKey{KeyCode::Escape, "Escape"},
    NamedKey{KeyCode::Space, "Space"},
    NamedKey{KeyCode::Quote, "Quote"},
    NamedKey{KeyCode::Comma, "Comma"},
    NamedKey{KeyCode::Minus, "Minus"},
    NamedKey{KeyCode::Period, "Period"},
    NamedKey{KeyCode::Slash, "Slash"},
    NamedKey{KeyCode::Semicolon, "Semicolon"},
    NamedKey{KeyCode::Equals, "Equals"},
    NamedKey{KeyCode::LeftBracket, "LeftBracket"},
    NamedKey{KeyCode::Backslash, "Backslash"},
    NamedKey{KeyCode::RightBracket, "RightBracket"},
    NamedKey{KeyCode::BackQuote, "BackQuote"},
    NamedKey{KeyCode::Delete, "Delete"},
    NamedKey{KeyCode::KeypadPeriod, "KeypadPeriod"},
    NamedKey{KeyCode::KeypadDivide, "KeypadDivide"},
    NamedKey{KeyCode::KeypadMultiply, "KeypadMultiply"},
    NamedKey{KeyCode::KeypadMinus, "KeypadMinus"},
    NamedKey{KeyCode::KeypadPlus, "KeypadPlus"},
    NamedKey{KeyCode::KeypadEnter, "KeypadEnter"},
    NamedKey{KeyCode::KeypadEquals, "KeypadEquals"},
    NamedKey{KeyCode::UpArrow, "UpArrow"},
    NamedKey{KeyCode::DownArrow, "DownArrow"},
    NamedKey{KeyCode::RightArrow, "RightArrow"},
    NamedKey{KeyCode::LeftArrow, "LeftArrow"},
    NamedKey{KeyCode::Insert, "Insert"},
    NamedKey{KeyCode::Home, "Home"},
    NamedKey{KeyCode::End, "End"},
    NamedKey{KeyCode::PageUp, "PageUp"},
    NamedKey{KeyCode::PageDown, "PageDown"},
    NamedKey{KeyCode::Numlock, "Numlock"},
    NamedKey{KeyCode::CapsLock, "CapsLock"},
    NamedKey{KeyCode::ScrollLock, "ScrollLock"},
    NamedKey{KeyCode::RightShift, "RightShift"},
    NamedKey{KeyCode::LeftShift, "LeftShift"},
    NamedKey{KeyCode::RightControl, "RightControl"},
    NamedKey{KeyCode::LeftControl, "LeftControl"},
    NamedKey{KeyCode::RightAlt, "RightAlt"},
    NamedKey{KeyCode::LeftAlt, "LeftAlt"},
};

// A run of consecutive codes that share a prefix: Alpha0 is 48, so "Alpha7" is 48 + 7 = 55.
struct NumberedRange {
    KeyCode first;
    int count;
    std::string_view prefix;  // name = prefix + index
};

constexpr std::array kRanges{
    NumberedRange{KeyCode::Alpha0, 10, "Alpha"},
    NumberedRange{KeyCode::Keypad0, 10, "Keypad"},
    NumberedRange{KeyCode::F1, 12, "F"},  // F1..F12: index + 1, handled below
    NumberedRange{KeyCode::Mouse0, 7, "Mouse"},
};

int Code(KeyCode k) { return static_cast<int>(k); }

// The whole text must be a number. The three-character limit keeps the value far from overflow; a
// minus sign still parses, so callers have to check the lower bound.
std::optional<int> ParseIndex(std::string_view digits) {
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<KeyCode> JoystickKeyFromName(std::string_view name) {
    constexpr std::string_view any = "JoystickButton";
    // This form is tested first because "JoystickButton3" also starts with "Joystick"; the code
    // below would find no joystick number in it and refuse it.
    if (name.starts_with(any)) {
        auto button = ParseIndex(name.substr(any.size()));
        if (!button) return std::nullopt;
        KeyCode key = JoystickButtonKey(0, *button);
        return key == KeyCode::None ? std::nullopt : std::optional(key);
    }
    // "Joystick<k>Button<n>"
    constexpr std::string_view joystick = "Joystick";
    if (!name.starts_with(joystick) || name.size() < joystick.size() + 1) return std::nullopt;
    std::string_view rest = name.substr(joystick.size());
    // For "Joystick2Button3" the rest is "2Button3" and b is 1; skipping the six letters of
    // "Button" leaves "3".
    size_t b = rest.find("Button");
    if (b == std::string_view::npos) return std::nullopt;
    auto stick = ParseIndex(rest.substr(0, b));
    auto button = ParseIndex(rest.substr(b + 6));
    // Number 0 is refused because JoystickButtonKey takes 0 as any joystick, which is spelled
    // without a number. The upper limits are left to JoystickButtonKey, which answers None beyond
    // them.
    if (!stick || !button || *stick < 1) return std::nullopt;
    // Joystick 2, button 3 gives 330 + 2 * 20 + 3 = 373.
    KeyCode key = JoystickButtonKey(*stick, *button);
    return key == KeyCode::None ? std::nullopt : std::optional(key);
}

}  // namespace

std::string KeyCodeName(KeyCode key) {
    const int code = Code(key);
    // Codes follow the lower-case letters but names are upper case: 99 is 2 past A and becomes
    // "C".
    if (code >= Code(KeyCode::A) && code <= Code(KeyCode::Z))
        return std::string(1, static_cast<char>('A' + code - Code(KeyCode::A)));
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return std::string(k.name);
    for (const NumberedRange& r : kRanges) {
        const int index = code - Code(r.first);
        if (index < 0 || index >= r.count) continue;
        // Function keys count from 1, so code 284 has index 2 and is named "F3".
        return std::string(r.prefix) + std::to_string(r.first == KeyCode::F1 ? index + 1 : index);
    }
    const int joy = code - Code(KeyCode::JoystickButton0);
    if (joy >= 0 && code < kKeyCodeCount) {
        // The reverse of JoystickButtonKey: 373 - 330 = 43 gives block 2 and button 3. Block 0
        // stands for any joystick and gets the name without a number.
        const int block = joy / kJoystickKeyButtons, button = joy % kJoystickKeyButtons;
        if (block == 0) return "JoystickButton" + std::to_string(button);
        return "Joystick" + std::to_string(block) + "Button" + std::to_string(button);
    }
    // Reached by None, by gaps such as 309 to 322, and by codes outside the range.
    return "";
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(Code(KeyCode::A) + name[0] - 'A');
    for (const NamedKey& k : kNamedKeys)
        if (k.name == name) return k.key;
    for (const NumberedRange& r : kRanges) {
        if (!name.starts_with(r.prefix)) continue;
        auto index = ParseIndex(name.substr(r.prefix.size()));
        // A matching prefix with no number after it doesn't end the search, since another range or
        // the joystick names may still fit.
        if (!index) continue;
        const int i = r.first == KeyCode::F1 ? *index - 1 : *index;
        // "F12" gives i = 11 and is accepted; "F13" gives 12, fails the count and ends as nullopt.
        if (i >= 0 && i < r.count) return static_cast<KeyCode>(Code(r.first) + i);
    }
    return JoystickKeyFromName(name);
}

}  // namespace engine
