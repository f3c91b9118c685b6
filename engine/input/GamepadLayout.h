#pragma once
// The element numbering every joystick reports in: devices translate their controllers to it,
// and the input configuration names elements by these names. Vertical axes are positive upward.
#include <optional>
#include <string_view>

namespace engine {

enum class GamepadButton : int {
    A = 0,  // bottom face button
    B,      // right face button
    X,      // left face button
    Y,      // top face button
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

enum class GamepadAxis : int {
    LeftX = 0,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,  // 0 released .. 1 fully pulled
    RightTrigger,
    Count
};

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);
/// The configuration name of a button or axis number ("" outside the layout).
std::string_view GamepadButtonName(int button);
std::string_view GamepadAxisName(int axis);

}  // namespace engine
