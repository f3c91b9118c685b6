#pragma once
// Turns an accelerometer's reading into the pull of gravity as the player sees the screen.
#include "engine/core/Math.h"

namespace engine {

/// A sensor reports the force holding the device up (+1 g away from the earth at rest), along
/// the device's own edges in its natural orientation, whichever way the screen is turned. The
/// game wants gravity's pull along the screen as it is shown: x towards the screen's right, y
/// towards its top, z out of its face, in units of g. `reading` is in m/s²; `screenAngle` is how
/// far the device is turned counter-clockwise from its natural orientation, in degrees, as the
/// browser's screen orientation counts it (90: a phone on its side with its top to the left; the
/// picture turns the other way to stay upright). Angles round to the nearest quarter turn.
Vector3 ScreenGravity(Vector3 reading, int screenAngle);

}  // namespace engine
