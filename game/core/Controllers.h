#pragma once
// The players' controllers as the game sees them: the kind of controller each player holds, the
// log of controllers coming and going, the mouse switch, and the hooks for moving controllers
// between players (on this platform one keyboard, mouse and the gamepads serve whoever plays,
// so nothing moves).
#include "game/core/ControlTypes.h"

namespace game {

class Controllers {
public:
    Controllers() = default;
    /// A copy logs nothing until it subscribes itself.
    Controllers(const Controllers& other) : p1Joystick(other.p1Joystick), p2Joystick(other.p2Joystick) {}
    Controllers& operator=(const Controllers& other);

    /// The controller kind each player was last found to hold.
    JoystickType p1Joystick = JoystickType::Unknown;
    JoystickType p2Joystick = JoystickType::Unknown;

    /// The controller kind of an input-mapping player (by index; -1: no player).
    static JoystickType KindOf(int playerIndex);
    /// Starts and stops logging the controller events.
    void Subscribe();
    void Unsubscribe();

    static void EnableMouse();
    static void DisableMouse();
    static void ReassignControllers(bool toAllPlayers);
    static void UseThisControllerForGameplay();
    static void ChooseControllerForSinglePlayerGameplay();
    static void CheckControllersConnected();
    /// Logs every joystick and player binding (development builds only).
    static void DebugInputMapping();

private:
    int connected_ = 0, disconnected_ = 0, preDisconnect_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
