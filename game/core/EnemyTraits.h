#pragma once
// What the game manager reads of an enemy: which height band of the level it is placed in, and
// the pitch of its sounds. Enemy (game/actors) carries these as its own fields.

namespace game {

struct EnemyTraits {
    /// Placed in the level's flying band rather than the walking band.
    bool flies = false;
    /// Pitch of this chicken's sounds, random in [0.6, 1.4] from the start.
    float audioPitch = 1.0f;
};

}  // namespace game
