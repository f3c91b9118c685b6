/*
 * Turns a click into a weapon change; without a level the click does nothing.
 */
#include "game/level/HudWeaponPick.h"

#include "game/level/LevelManager.h"

namespace game {

void HudWeaponPick::OnPointerClick(const engine::PointerEventData&) {
    if (!level) return;
    if (slot < 0)
        level->NextWeapon();
    else
        level->ChooseWeapon(slot);
}

}  // namespace game
