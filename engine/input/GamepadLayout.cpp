/*
 * Translates configuration names to element numbers and back, with one table for buttons and one
 * for axes. An entry's position in its table is its enum value, so both directions depend on the
 * tables keeping the order of the enums.
 */
#include "engine/input/GamepadLayout.h"

#include <array>

namespace engine {
namespace {

// Follows GamepadButton entry by entry: "Back" is at position 4 because GamepadButton::Back is 4.
// The array length comes from Count, so a forgotten entry still compiles and leaves an empty name
// at the end.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames{"A",
                                                                         "B",
                                                                         "X",
                                                                         "Y",
                                                                         "Back",
                                                                         "Guide",
                                                                         "Start",
                                                                         "LeftStick",
                                                                         "RightStick",
                                                                         "LeftShoulder",
                                                                         "RightShoulder",
                                                                         "DPadUp",
                                                                         "DPadDown",
                                                                         "DPadLeft",
                                                                         "DPadRight"};

constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames{"LeftX",  "LeftY",       "RightX",
                                                                     "RightY", "LeftTrigger", "RightTrigger"};

// Callers must name E, as it cannot be deduced from the arguments. The match is exact, case
// included: "LeftY" gives 1 in the axis table, "lefty" gives nullopt.
template <class E, size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return Lookup<GamepadButton>(kButtonNames, name);
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) { return Lookup<GamepadAxis>(kAxisNames, name); }

std::string_view GamepadButtonName(int button) {
    return button >= 0 && button < kGamepadButtonCount ? kButtonNames[static_cast<size_t>(button)] : "";
}

std::string_view GamepadAxisName(int axis) {
    return axis >= 0 && axis < kGamepadAxisCount ? kAxisNames[static_cast<size_t>(axis)] : "";
}

}  // namespace engine
