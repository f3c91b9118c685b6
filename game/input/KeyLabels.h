#pragma once
// How a binding is drawn: the words on a key cap (in the player's language: "Leertaste",
// "Entrée") or on a gamepad button, and the picture it sits on.
#include <string>

#include "game/input/ControlRows.h"

namespace game {

struct KeyLabel {
    /// What the cap says ("" for a picture that says it all, such as the mouse).
    std::string text;
    /// The cap's art: a key, a round face button, a pill-shaped pad button, a mouse.
    std::string sprite;
    /// The mouse's right button: the mouse picture mirrored.
    bool mirrored = false;
    /// The picture keeps its own shape (round buttons, the mouse); key caps stretch to their text.
    bool keepsShape = false;
};

class KeyLabels final {
public:
    KeyLabels() = delete;

    static KeyLabel For(const ShownBinding& binding);
    /// The words of a key ("Space" in the current language, "A", "←", "F11").
    static std::string KeyName(engine::KeyCode key);
    /// The language key of a key's word ("key_space"), or null for a key that shows a character.
    static const char* WordKey(engine::KeyCode key);
    /// The name printed on a gamepad element ("A", "LB", "RT", "Start").
    static std::string PadName(const engine::BindingElement& element);
    /// The width a key cap needs for `text` (reference pixels, at the caps' usual size).
    static float CapWidth(const KeyLabel& label, float height);
};

}  // namespace game
