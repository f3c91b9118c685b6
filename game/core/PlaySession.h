#pragma once
// The play in progress, as the crosshairs, the input dispatcher and the firing rule see it:
// whether a level is being played and whether it is paused, and for each player the weapon in
// hand and when it last fired. Each player's weapon is held weakly, so it reads as none once
// the scene it lives in has gone; every scene change clears the whole session.
#include <array>

#include "engine/core/Component.h"

namespace game {

class Weapon;

class PlaySession {
public:
    /// Player 0 is single play; players 1 and 2 belong to a match (player 2 has its own hand,
    /// the other two share the first).
    bool InPlay() const { return inPlay_; }
    void SetInPlay(bool inPlay) { inPlay_ = inPlay; }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    /// Puts `weapon` in the player's hand and notes whether it has ammunition and fires on its own.
    void TakeWeapon(int player, Weapon& weapon);
    /// The weapon in the player's hand; null before one is taken and once its scene has gone.
    Weapon* CurrentWeapon(int player) const;
    bool WeaponHasAmmo(int player) const { return hand(player).hasAmmo; }
    void SetWeaponHasAmmo(int player, bool hasAmmo) { hand(player).hasAmmo = hasAmmo; }
    bool WeaponIsAutomatic(int player) const { return hand(player).automatic; }
    /// Level time (seconds since the scene loaded) of the player's last shot.
    float LastShotTime(int player) const { return hand(player).lastShot; }
    void SetLastShotTime(int player, float time) { hand(player).lastShot = time; }

    /// Back to no play: called on every scene change.
    void Clear() { *this = PlaySession(); }

private:
    struct Hand {
        engine::Ref<Weapon> weapon;
        bool hasAmmo = false;
        bool automatic = false;
        float lastShot = 0.0f;
    };
    Hand& hand(int player) { return hands_[player == 2 ? 1 : 0]; }
    const Hand& hand(int player) const { return hands_[player == 2 ? 1 : 0]; }

    bool inPlay_ = false;
    bool paused_ = false;
    std::array<Hand, 2> hands_;
};

}  // namespace game
