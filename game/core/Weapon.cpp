/*
 * Copies a weapon record field by field, so a new field must be added here; both records share one
 * sound clip.
 */
#include "game/core/Weapon.h"

namespace game {

void Weapon::Clone(const Weapon& w) {
    maxAmmo = w.maxAmmo;
    ammo = w.ammo;
    selected = w.selected;
    weaponImage = w.weaponImage;
    isScreenWipe = w.isScreenWipe;
    damage = w.damage;
    rpm = w.rpm;
    index = w.index;
    lockedUntil = w.lockedUntil;
    sound = w.sound;
    automatic = w.automatic;
}

}  // namespace game
