#pragma once
// The device side of raw input: a device (the real window or the scripted headless one) reports
// what happened since the last frame, and Input answers for the frame.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct JoystickInfo;

class InputFeed final {
public:
    InputFeed() = delete;

    /// Key repeats (down while already held) are ignored.
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void MouseButtonDown(int button);
    static void MouseButtonUp(int button);
    /// Screen pixels, origin at the bottom-left corner.
    static void MousePosition(Vector2 position);

    /// Positions in screen pixels, origin at the bottom-left corner.
    static void TouchBegan(int fingerId, Vector2 position);
    static void TouchMoved(int fingerId, Vector2 position);
    static void TouchEnded(int fingerId, Vector2 position);
    static void TouchCanceled(int fingerId);

    /// Sets a named axis; values are clamped to [-1, 1], a non-number reads as 0.
    static void SetAxis(std::string_view name, float value);
    static void SetAcceleration(Vector3 acceleration);
    /// The device found (or lost) its accelerometer.
    static void SetAccelerometer(bool present);

    /// Releases every held key and button and cancels every touch (the window lost focus),
    /// so nothing stays stuck down.
    static void ReleaseAll();
    /// The window lost the keyboard focus (or was minimised) / has it again: AppFocus hears of it.
    static void FocusLost();
    static void FocusGained();

    // The pads. A pad's own changes are told by the pad itself (Joystick::TakeDeviceChanges),
    // connections by the input mapper; each answers whether the report reached the game (not
    // while diverted), and the caller then changes the game's state itself.
    static bool PadConnected(int id, const JoystickInfo& info);
    static bool PadDisconnected(int id);
    static bool PadButton(int id, int button, bool down);
    static bool PadAxis(int id, int axis, float value);

    /// Positions are taken in steps of 1/8 pixel (within a million pixels), so a compact
    /// recording of a report plays back to the same state.

    /// Hears every report that reaches the game, in order (one listener; null stops).
    static void Listen(InputListener* listener);
    /// While set, the devices' reports go to `watcher` instead of the game (a recorded run is
    /// playing and the live input only steers the watching); null gives them back to the game.
    static void Divert(InputListener* watcher);
    static bool diverted();
    /// Puts a recorded report into the game, diverted or not (the listener does not hear it).
    static void Apply(const InputEvent& event);
};

}  // namespace engine
