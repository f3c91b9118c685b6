/*
 * Answers which weapon sits where in a player's hand and times the light on a slot. Lookups go
 * through At, which turns a slot out of range into null.
 */
#include "game/play/WeaponHand.h"

#include "game/core/Weapon.h"

namespace game {

Weapon* WeaponHand::At(int slot) const {
    return slot >= 0 && slot < Size() ? weapons[static_cast<std::size_t>(slot)] : nullptr;
}

Weapon* WeaponHand::Wipe() const {
    return !weapons.empty() && weapons.back() && weapons.back()->isScreenWipe ? weapons.back() : nullptr;
}

long long WeaponHand::AmmoLeft() const {
    long long sum = 0;
    for (const Weapon* w : weapons)
        if (w) sum += w->ammo;
    return sum;
}

// Steps run from 1 to n - 1, so the slot in hand is never returned: with four slots and current 2,
// it tries 3, 0, 1.
int WeaponHand::NextLoadedSlot() const {
    const int n = Size();
    for (int step = 1; step < n; ++step) {
        const int slot = (current + step) % n;
        const Weapon* w = At(slot);
        if (w && !w->isScreenWipe && w->ammo > 0) return slot;
    }
    return -1;
}

void WeaponHand::Flash(int slot, float until) {
    flashedSlot = slot;
    flashUntil = until;
}

bool WeaponHand::StepFlash(float now) {
    if (flashedSlot < 0) return false;
    // The call that puts the light out still returns true; the next one returns false.
    if (now >= flashUntil) flashedSlot = -1;
    return true;
}

}  // namespace game
