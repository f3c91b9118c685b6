#pragma once
// One player's play buttons as read this frame from that player's input mapping: the presses
// and holds the play modes act on, and one step of the d-pad or stick.
#include "engine/core/Math.h"

namespace engine {
class Player;
}

namespace game {

struct PlayerButtons {
    bool firePressed = false;
    bool fireHeld = false;
    bool changeWeaponPressed = false;
    bool realignPressed = false;
    bool pausePressed = false;
    bool backPressed = false;
    bool wipePressed = false;
    /// The weapon slot (0 to 2) whose own button went down; -1: none.
    int pickWeaponPressed = -1;
    /// One step: right or left first, else up or down; zero when nothing moved.
    engine::Vector2 move;

    /// What `player` pressed this frame (none: nothing).
    static PlayerButtons Read(const engine::Player* player);
};

}  // namespace game
