#pragma once
// Short shakes of a gamepad (a hit, a splat). The device that can drive pad motors installs a
// motor; with none (headless runs, tests) or a pad without motors, a shake does nothing.
#include <functional>

namespace engine {

class Rumble final {
public:
    /// Drives the motors of the input mapper's joystick `joystickId` at `strength` (0 to 1) for
    /// `seconds`; answers whether that pad shook.
    using Motor = std::function<bool(int joystickId, float strength, float seconds)>;
    /// The device's motor, or nullptr when the device goes.
    static void SetMotor(Motor motor);
    static bool hasMotor();

    /// The player's "rumble" option: while off, nothing shakes.
    static bool enabled();
    static void SetEnabled(bool on);

    /// Shakes one joystick. Strength is clamped to [0, 1], the time to at most kMaxSeconds;
    /// a zero strength or time shakes nothing. Answers whether the pad shook.
    static bool ShakeJoystick(int joystickId, float strength, float seconds);
    /// Shakes every joystick of the input player `playerIndex` (the keyboard has no motor).
    /// Answers whether any pad shook.
    static bool ShakePlayer(int playerIndex, float strength, float seconds);

    /// A shake never lasts longer, whatever the caller asks: a stuck motor is worse than none.
    static constexpr float kMaxSeconds = 2.0f;
};

}  // namespace engine
