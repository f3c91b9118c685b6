/*
 * Passes shake requests to one installed motor function once the enabled switch, the values and
 * the joystick's presence have been checked. ShakePlayer goes through ShakeJoystick for each pad,
 * so the same checks and limits apply; the motor and the switch are shared by the whole program.
 */
#include "engine/input/Rumble.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/Player.h"

namespace engine {
namespace {
Rumble::Motor motor;
bool rumbleEnabled = true;
}  // namespace

void Rumble::SetMotor(Motor m) { motor = std::move(m); }
bool Rumble::hasMotor() { return static_cast<bool>(motor); }
bool Rumble::enabled() { return rumbleEnabled; }
void Rumble::SetEnabled(bool on) { rumbleEnabled = on; }

bool Rumble::ShakeJoystick(int joystickId, float strength, float seconds) {
    if (!motor || !rumbleEnabled) return false;
    // NaN fails every comparison, so it is caught here rather than reaching the motor.
    if (!(strength > 0.0f) || !(seconds > 0.0f)) return false;
    if (!InputMapper::Instance().GetJoystick(joystickId)) return false;
    // A request of strength 1.5 for 5 seconds reaches the motor as 1.0 for 2.0.
    return motor(joystickId, std::min(strength, 1.0f), std::min(seconds, kMaxSeconds));
}

bool Rumble::ShakePlayer(int playerIndex, float strength, float seconds) {
    const Player* player = InputMapper::Instance().GetPlayer(playerIndex);
    if (!player) return false;
    bool shook = false;
    // The call stands left of || so that a pad that shook doesn't keep the later ones from being
    // tried.
    for (const Joystick* joystick : player->joysticks())
        shook = ShakeJoystick(joystick->id(), strength, seconds) || shook;
    return shook;
}

}  // namespace engine
