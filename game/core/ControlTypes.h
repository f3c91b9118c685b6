#pragma once
// How a player aims and what they hold: the two choices the settings, the store, the data files
// and the controllers all speak of. Kept apart so each can name them without the game manager.
namespace game {

/// How the crosshair is steered. The numbers are stored in the save and the preferences.
enum class TargetingType : int { Tilt = 0, Touch = 1, LeftStick = 2, None = 3 };

/// The kind of controller a player uses. The numbers are stored in the preferences.
enum class JoystickType : int {
    SiriRemote = 0,
    GamePadTilt = 1,
    GamePad = 2,
    TouchDevice = 3,
    KeyboardMouse = 4,
    Unknown = 5,
    None = 6
};

}  // namespace game
