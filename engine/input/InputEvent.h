#pragma once
// One report of the input feed, as a value: what a device said, in the order it said it. The
// recorder keeps these, a replay hands them back, and a watcher reads the live ones while a
// recorded run plays.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventKind : std::uint8_t {
    KeyDown,
    KeyUp,
    MousePosition,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled,
    Axis,
    Acceleration,
    Accelerometer,
    ReleaseAll,
    FocusLost,
    FocusGained,
    PadConnected,
    PadDisconnected,
    PadButton,
    PadAxis,
};
inline constexpr int kInputEventKinds = static_cast<int>(InputEventKind::PadAxis) + 1;

struct InputEvent {
    InputEventKind kind = InputEventKind::KeyDown;
    /// The key (KeyDown, KeyUp), the finger (touches), 1/0 (Accelerometer) or the pad's id (Pad*).
    int code = 0;
    /// The position (mouse, touches: x, y), the axis value (x), the acceleration, the pad's
    /// button and 1/0 (PadButton: x, y), its axis and value (PadAxis: x, y) or its button and
    /// axis counts (PadConnected: x, y).
    Vector3 value;
    /// The axis name (Axis), or the pad's name, hardware name and hardware type, one per line
    /// (PadConnected).
    std::string axis;

    bool operator==(const InputEvent&) const = default;
};

/// Hears what the input feed is told.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void OnInput(const InputEvent& event) = 0;
};

}  // namespace engine
