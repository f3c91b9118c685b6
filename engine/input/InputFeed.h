#pragma once
// The device side of raw input: a device (the real window or the scripted headless one) reports
// what happened since the last frame, and Input answers for the frame.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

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
};

}  // namespace engine
