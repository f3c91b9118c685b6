#pragma once
// One weapon: what it fires, how hard and how fast, and how much ammunition it carries.
// Sits on each weapon button of the weapon choice screen and on the level's screen wipe.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
struct AudioClip;
}

namespace game {

class Weapon final : public engine::ComponentOf<Weapon> {
public:
    /// Ammunition given when play begins; shown on the weapon choice screen.
    int maxAmmo = 0;
    /// Shots left in the current play.
    int ammo = 0;
    /// Chosen on the weapon choice screen.
    bool selected = false;
    engine::SpriteRef weaponImage;
    /// Firing it clears the egg splats instead of shooting.
    bool isScreenWipe = false;
    /// Damage per hit (a hit never scores more than 200).
    int damage = 0;
    /// Shots per minute of an automatic weapon: one shot every 60 / rpm seconds.
    int rpm = 0;
    /// 0 to 7; the weapon's name is the language key "level_weapon_" + (index + 1).
    int index = 0;
    /// Kept with the record; nothing is locked by it.
    int lockedUntil = 0;
    /// Firing sound; borrowed from the game's sound set.
    const engine::AudioClip* sound = nullptr;
    /// Keeps firing while the fire button or the touch is held.
    bool automatic = false;

    // Keep the engine's copy-for-Instantiate visible beside the record copy below.
    using engine::ComponentOf<Weapon>::Clone;
    /// Copies every field of `w` into this record (two-player matches hand out copies).
    void Clone(const Weapon& w);
};

}  // namespace game
