#pragma once
// One finger on the screen as the current frame reports it.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    /// Screen pixels, origin at the bottom-left corner.
    Vector2 position;
    /// Movement since the previous frame, pixels.
    Vector2 deltaPosition;
    /// Seconds since this touch was last reported (0 in the frame it began), unscaled.
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
    /// 1 for a single tap, 2 for the second of a quick double tap, and so on.
    int tapCount = 1;
};

}  // namespace engine
