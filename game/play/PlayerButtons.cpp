/*
 * Reads one player's mapped buttons into a plain snapshot, starting from defaults that mean
 * nothing was pressed.
 */
#include "game/play/PlayerButtons.h"

#include <string>

#include "engine/input/Player.h"

namespace game {

PlayerButtons PlayerButtons::Read(const engine::Player* p) {
    PlayerButtons b;
    if (!p) return b;
    // Button names count from 1 and slots from 0, so "Weapon 1" gives slot 0. When two go down in
    // the same frame the higher slot wins, as it is written last.
    for (int slot = 0; slot < 3; ++slot)
        if (p->GetButtonDown("Weapon " + std::to_string(slot + 1))) b.pickWeaponPressed = slot;
    b.wipePressed = p->GetButtonDown("Screen Wipe");
    b.firePressed = p->GetButtonDown("Fire");
    b.fireHeld = p->GetButton("Fire");
    b.changeWeaponPressed = p->GetButtonDown("Change Weapon");
    b.pausePressed = p->GetButtonDown("Pause");
    b.backPressed = p->GetButtonDown("Back");
    b.realignPressed = p->GetButtonDown("Realign");
    // One chain sets at most one axis, so a step is never diagonal.
    if (p->GetButtonDown("Move Horizontal") || p->GetButtonDown("Move LS Horizontal"))
        b.move.x = 1;
    else if (p->GetNegativeButtonDown("Move Horizontal") || p->GetNegativeButtonDown("Move LS Horizontal"))
        b.move.x = -1;
    else if (p->GetButtonDown("Move Vertical") || p->GetButtonDown("Move LS Vertical"))
        b.move.y = 1;
    else if (p->GetNegativeButtonDown("Move Vertical") || p->GetNegativeButtonDown("Move LS Vertical"))
        b.move.y = -1;
    return b;
}

}  // namespace game
