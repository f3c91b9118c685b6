#pragma once
// One player's hand of weapons: the slots it cycles through (the chosen or drawn weapons, the
// screen wipe last), the slot in hand, the one the wipe hands back, and the slot that lights up
// when a weapon that ran dry has handed over to the next.
#include <vector>

namespace game {

class Weapon;

class WeaponHand {
public:
    /// The weapon of each slot, in the cycle's order; the screen wipe, when the hand has it, last.
    std::vector<Weapon*> weapons;
    /// The slot in hand.
    int current = 0;
    /// The slot in hand before the wipe was fired: it comes back once the wipe has gone.
    int beforeWipe = 0;
    /// The slot lit up after a weapon ran dry and the next one took over (-1: none), and until when.
    int flashedSlot = -1;
    float flashUntil = 0;

    int Size() const { return static_cast<int>(weapons.size()); }
    bool Empty() const { return weapons.empty(); }
    /// The weapon of `slot`; null for a slot the hand does not have.
    Weapon* At(int slot) const;
    /// The weapon in hand; null when the slot in hand is not one of the hand's.
    Weapon* Current() const { return At(current); }
    /// The screen wipe, when it is the hand's last slot; else null.
    Weapon* Wipe() const;
    /// Every shot left across the hand (the wipe's included).
    long long AmmoLeft() const;
    /// The first slot after the one in hand, round the cycle, whose weapon is loaded and not the
    /// wipe; -1 when there is none.
    int NextLoadedSlot() const;
    /// Lights `slot` up until `until`.
    void Flash(int slot, float until);
    /// Puts the light out once its time is over; whether a slot was lit before.
    bool StepFlash(float now);
};

}  // namespace game
