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
};
inline constexpr int kInputEventKinds = static_cast<int>(InputEventKind::FocusGained) + 1;

struct InputEvent {
    InputEventKind kind = InputEventKind::KeyDown;
    /// The key (KeyDown, KeyUp), the finger (touches) or 1/0 (Accelerometer).
    int code = 0;
    /// The position (mouse, touches: x, y), the axis value (x) or the acceleration.
    Vector3 value;
    /// The axis name (Axis only).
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
