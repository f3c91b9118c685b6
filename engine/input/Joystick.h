#pragma once
// A connected joystick or gamepad. The device sets its buttons and axes as they change; the input
// mapper samples them once per frame, so a press shorter than a frame still shows for one frame.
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
};

class Joystick final {
public:
    Joystick(int id, JoystickInfo info);

    int id() const { return id_; }
    const std::string& name() const { return info_.name; }
    const std::string& hardwareName() const { return info_.hardwareName; }
    const std::string& hardwareTypeGuid() const { return info_.hardwareTypeGuid; }
    int buttonCount() const { return static_cast<int>(now_.size()); }
    int axisCount() const { return static_cast<int>(axes_.size()); }

    // This frame's state (as sampled by the mapper's Update). Out-of-range elements read as released / 0.
    bool GetButton(int button) const;
    bool GetButtonDown(int button) const;
    bool GetButtonUp(int button) const;
    float GetAxis(int axis) const;
    /// Some button went down this frame.
    bool GetAnyButtonDown() const;

    // Device side. Out-of-range elements are ignored; axis values are clamped to [-1, 1].
    void SetButton(int button, bool down);
    void SetAxis(int axis, float value);
    void SetButton(GamepadButton b, bool down) { SetButton(static_cast<int>(b), down); }
    void SetAxis(GamepadAxis a, float value) { SetAxis(static_cast<int>(a), value); }

    /// Takes this frame's sample; the input mapper calls it once per frame.
    void Sample();
    /// Forgets held buttons and axis positions (the device went away or lost focus).
    void Clear();

private:
    bool Valid(int button) const { return button >= 0 && button < buttonCount(); }
    int id_;
    JoystickInfo info_;
    std::vector<char> held_, pressLatch_, now_, prev_;
    std::vector<float> axes_;
};

}  // namespace engine
