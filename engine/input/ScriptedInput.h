#pragma once
// Scripted input for tests and the bot, in every run (windowed or headless): what they ask for
// goes through the input feed at the start of the next frame, exactly as a device reports it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Joystick;

class ScriptedInput final : public EngineSystem {
public:
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Down in the next frame, up in the one after.
    void TapKey(KeyCode key);
    void MouseMove(Vector2 pixels);
    void MouseDown(int button = 0);
    void MouseUp(int button = 0);
    /// Moves the pointer, presses in the next frame and releases in the one after.
    void Click(Vector2 pixels, int button = 0);
    void TouchBegin(int finger, Vector2 pixels);
    void TouchMove(int finger, Vector2 pixels);
    void TouchEnd(int finger, Vector2 pixels);
    /// Touch down next frame, up the frame after, at the same place.
    void Tap(int finger, Vector2 pixels);
    void SetAxis(std::string name, float value);
    void SetAcceleration(Vector3 acceleration);
    /// Connects a gamepad to the input mapper; its buttons and axes can then be set directly.
    Joystick& ConnectGamepad(std::string name = "Headless Gamepad");
    void DisconnectGamepad(int joystickId);
    /// The window loses the keyboard focus (or is minimised), as a player switching away does:
    /// held keys and buttons are let go and AppFocus reports the loss.
    void LoseFocus();
    /// The window has the focus again.
    void GainFocus();

    void BeginFrame() override;
    /// Events still waiting (for tests that step manually).
    bool idle() const { return now_.empty() && later_.empty(); }

private:
    using Event = std::function<void()>;
    void Now(Event e) { now_.push_back(std::move(e)); }
    void Later(Event e) { later_.push_back(std::move(e)); }
    std::vector<Event> now_, later_;
};

}  // namespace engine
