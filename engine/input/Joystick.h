#pragma once
// A connected joystick or gamepad. The device sets its buttons and axes as they change; the input
// mapper takes those changes once per frame, through the input feed (so a recording hears them
// and a replay can hand them back), and samples the pad, so a press shorter than a frame still
// shows for one frame.
#include <string>
#include <vector>

#include "engine/input/GamepadLayout.h"

namespace engine {

struct JoystickInfo {
    std::string name;
    std::string hardwareName;
    /// Identifies the kind of hardware (a remote and a gamepad differ), e.g. a GUID string.
    std::string hardwareTypeGuid;
    int buttonCount = kGamepadButtonCount;
    int axisCount = kGamepadAxisCount;
    bool operator==(const JoystickInfo&) const = default;
};

class Joystick final {
public:
    /// The most buttons (and axes) a pad is given, whatever its report claims.
    static constexpr int kMaxElements = 64;

    /// What the game knows of the pad: held buttons, presses since the last sample, this and the
    /// last frame's sample, and the axes.
    struct State {
        std::vector<char> held, pressLatch, now, prev;
        std::vector<float> axes;
        bool operator==(const State&) const = default;
    };

    Joystick(int id, JoystickInfo info);

    int id() const { return id_; }
    const JoystickInfo& info() const { return info_; }
    const std::string& name() const { return info_.name; }
    const std::string& hardwareName() const { return info_.hardwareName; }
    const std::string& hardwareTypeGuid() const { return info_.hardwareTypeGuid; }
    int buttonCount() const { return static_cast<int>(state_.now.size()); }
    int axisCount() const { return static_cast<int>(state_.axes.size()); }

    // This frame's state (as sampled by the mapper's Update). Out-of-range elements read as released / 0.
    bool GetButton(int button) const;
    bool GetButtonDown(int button) const;
    bool GetButtonUp(int button) const;
    float GetAxis(int axis) const;
    /// Some button went down this frame.
    bool GetAnyButtonDown() const;
    /// Some button came up this frame.
    bool GetAnyButtonUp() const;

    // Device side: the change waits for the mapper's next Update. Out-of-range elements are
    // ignored; axis values are clamped to [-1, 1], a non-number reads as 0.
    void SetButton(int button, bool down);
    void SetAxis(int axis, float value);
    void SetButton(GamepadButton b, bool down) { SetButton(static_cast<int>(b), down); }
    void SetAxis(GamepadAxis a, float value) { SetAxis(static_cast<int>(a), value); }
    /// Lets go of every button and centres every axis (the device lost the pad or the focus).
    void Clear();

    /// Hands the device's changes since the last call to the input feed, in order; those that
    /// reach the game change its state. The input mapper calls it once per frame.
    void TakeDeviceChanges();
    /// Takes this frame's sample; the input mapper calls it once per frame.
    void Sample();

    // The game's state, changed by a report (live or recorded).
    void ApplyButton(int button, bool down);
    void ApplyAxis(int axis, float value);
    const State& state() const { return state_; }
    /// Puts a saved state back (sizes as this pad's); the device's view follows it.
    void RestoreState(const State& state);

private:
    bool Valid(int button) const { return button >= 0 && button < buttonCount(); }
    int id_;
    JoystickInfo info_;
    State state_;
    // The device's view, and its changes not yet handed on (button, down) in order.
    std::vector<char> deviceHeld_;
    std::vector<float> deviceAxes_;
    std::vector<std::pair<int, bool>> buttonChanges_;
    std::vector<char> axisChanged_;
};

}  // namespace engine
