/*
 * Taking a weapon copies its ammunition and automatic flags into the hand and leaves the last shot
 * time standing.
 */
#include "game/core/PlaySession.h"

#include "game/core/Weapon.h"

namespace game {

void PlaySession::TakeWeapon(int player, Weapon& weapon) {
    Hand& h = hand(player);
    h.weapon.Reset(&weapon);
    h.hasAmmo = weapon.ammo > 0;
    h.automatic = weapon.automatic;
}

Weapon* PlaySession::CurrentWeapon(int player) const { return hand(player).weapon.get(); }

}  // namespace game
