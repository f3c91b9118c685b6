#pragma once
// Raw input of the current frame: keys, named axes, touches, mouse and device acceleration.
// Every press is reported in exactly one frame, however short it was: a key pressed and released
// between two frames is down (and held) in the first and up in the next.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input final {
public:
    Input() = delete;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// A key or mouse button went down this frame.
    static bool anyKeyDown();
    /// A key or mouse button is held.
    static bool anyKey();

    /// Value of a named axis in [-1, 1]: "x axis", "y axis" (left stick, up is positive),
    /// "4th axis", "5th axis" (right stick), "6th axis", "7th axis" (d-pad), "leftstick1horizontal",
    /// "leftstick1vertical" (first joystick's left stick), "Horizontal", "Vertical" (arrows and WASD,
    /// else the left stick). An unknown name reads 0, with one warning.
    static float GetAxis(std::string_view name);
    /// The same reading: axes are not smoothed.
    static float GetAxisRaw(std::string_view name);

    static int touchCount();
    /// Touch `index` in [0, touchCount()); any other index answers an Ended touch with finger id -1.
    /// The reference is good until the device next reports input; copy it to keep it.
    static const Touch& GetTouch(int index);

    /// Pointer position in screen pixels, origin at the bottom-left corner.
    static Vector2 mousePosition();
    /// Button 0 is the left (primary) button, 1 the right, 2 the middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// Gravity's pull along the screen as it is shown, in g: x towards its right, y towards its
    /// top, z out of its face (0 on devices without a sensor). A device lying face up reads (0, 0, -1).
    static Vector3 acceleration();
    /// Whether the device has an accelerometer to read acceleration from.
    static bool hasAccelerometer();

    /// Ends the frame: clears this frame's presses and releases, applies releases held back
    /// from this frame, turns new and moved touches stationary and drops lifted ones.
    static void EndFrame(float unscaledDeltaTime);
    /// Forgets all input (tests, and a fresh start).
    static void Reset();
};

}  // namespace engine
