#pragma once
// The input configuration as read from its file: actions, players with their bindings, and the
// custom controllers. Element indices are key codes (keyboard), button numbers (mouse) and
// GamepadButton / GamepadAxis numbers (joysticks).
#include <string>
#include <vector>

namespace engine {

enum class ActionType { Button, Axis };

struct ActionDef {
    std::string name;
    ActionType type = ActionType::Button;
};

enum class BindingSource { Keyboard, Mouse, Joystick, Custom };

struct BindingElement {
    enum class Kind { None, Button, Axis };
    Kind kind = Kind::None;
    int index = 0;
};

/// One element (or a pair of opposite buttons) driving one action.
struct Binding {
    int action = 0;
    BindingSource source = BindingSource::Keyboard;
    /// Custom controllers only: the tag of the controller read.
    std::string controllerTag;
    /// The element read for the positive side; for an axis element, the whole signed value.
    BindingElement positive;
    /// A button read for the negative side of an axis action.
    BindingElement negative;
    bool invert = false;
    /// Axis readings closer to 0 than this read 0 (rest drift of a stick).
    float deadZone = 0;
    float scale = 1;
    /// A named group of bindings that a player can switch off as one (empty: always on).
    std::string category;
};

struct CustomControllerDef {
    std::string tag;
    std::string name;
    std::vector<std::string> axes;
    /// Players that hold the controller from the start.
    std::vector<int> players;
};

struct PlayerDef {
    std::string name;
    std::string descriptiveName;
    bool keyboard = true;
    bool mouse = false;
    std::vector<Binding> bindings;
};

struct InputConfig {
    bool autoAssignJoysticks = false;
    /// An action counts as pressed from this value on (its negative side from minus this value).
    float buttonThreshold = 0.5f;
    std::vector<ActionDef> actions;
    std::vector<CustomControllerDef> customControllers;
    std::vector<PlayerDef> players;
};

}  // namespace engine
