#pragma once
// The raw input of the current frame, shared by the reading side (Input) and the device
// side (InputFeed). Only those two use it.
#include <bitset>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

struct TouchRecord {
    Touch touch;
    /// Lifted (or cancelled) in the frame it began: reported as Began now and as Ended next frame,
    /// so that a quick tap is never lost.
    bool endPending = false;
    bool cancelPending = false;
};

struct InputState {
    std::bitset<kKeyCodeCount> held, down, up;
    /// Released in the frame it went down: still held this frame, released at the frame's end.
    std::bitset<kKeyCodeCount> releasePending;
    std::map<std::string, float, std::less<>> axes;
    std::set<std::string, std::less<>> warnedAxes;
    std::vector<TouchRecord> touches;
    Vector2 mousePosition;
    Vector3 acceleration;
    bool hasAccelerometer = false;
    /// Unscaled seconds since the start, for double-tap detection.
    double clock = 0;
    double lastTapEnd = -1e9;
    Vector2 lastTapPosition;
    int lastTapCount = 0;

    static InputState& Get();
};

}  // namespace engine
