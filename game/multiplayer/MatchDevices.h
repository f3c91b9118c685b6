#pragma once
// Who plays a match with what. Player 1 (input player 0) has the mouse and the keyboard's left
// side (W A S D, Space, Tab, R, Esc), and any gamepad it has claimed; the arrow keys, which pan
// player 1's view outside a match, are left to player 2 for as long as the match scene lives.
// Player 2 (input player 1) claims its controls on the connect panel: a button pressed on a
// gamepad that player 1 does not hold takes that gamepad, Enter takes the keyboard's right side
// (arrows, Right Ctrl or Enter, Right Shift, End). Until then player 2 has nothing.
//
// During the match it watches gamepads leave and arrive: a gamepad that goes is reported to the
// match for the player who held it, and the next gamepad plugged in is handed to that player.
//
// A rematch (the scene loaded again) keeps player 2's controls; going back to the main menu
// forgets them.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Joystick;
class Player;
struct ControllerStatus;
}  // namespace engine

namespace game {

class MultiplayerLevelManager;

class MatchDevices final : public engine::ComponentOf<MatchDevices> {
public:
    enum class Device { None, Keyboard, Gamepad };

    /// The match told when player 2 is known and when a gamepad goes or comes back.
    MultiplayerLevelManager* match = nullptr;
    /// What player 2 plays with; None until it has pressed something.
    Device player2Device = Device::None;

    MatchDevices() = default;
    MatchDevices(const MatchDevices& other) : ComponentOf(other), match(other.match) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Whether `player` (1 or 2) holds a gamepad now.
    bool HasGamepad(int player) const;
    /// Whether `player` plays on the keyboard (player 1 always does).
    bool HasKeyboard(int player) const;
    /// Whether `player`'s gamepad went and no other has come in its place yet.
    bool IsMissing(int player) const { return player == 1 ? lostP1_ : player == 2 ? lostP2_ : false; }
    /// Looks at this frame's presses for player 2's controls; true once they are known.
    bool ClaimPlayer2();
    /// The main menu is next: the following match asks for player 2 again.
    static void Forget();

private:
    void OnPreDisconnect(const engine::ControllerStatus& c);
    void OnConnected(const engine::ControllerStatus& c);
    void Claimed(Device device);
    void RememberPlayer1Joysticks();
    void UpdateJoystickKinds() const;

    std::vector<int> player1Joysticks_;
    bool lostP1_ = false, lostP2_ = false;
    bool arrowsWereOn_ = true;
    bool player2KeyboardWasOn_ = false;
    bool restored_ = false;
    int preDisconnectSub_ = 0, connectedSub_ = 0;
};

}  // namespace game
