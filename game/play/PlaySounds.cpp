/*
 * Fills the set of clips by looking each one up by its name in the sound set. Load hands the set
 * back by value, so the caller keeps its own copy of the pointers and no later search by name is
 * needed.
 */
#include "game/play/PlaySounds.h"

#include "engine/audio/Clips.h"

namespace game {

PlaySounds PlaySounds::Load() {
    using engine::Clips;
    PlaySounds s;
    s.music = Clips::Find("music_level");
    s.tick = Clips::Find("countdown_tick");
    s.go = Clips::Find("countdown_go");
    s.weaponEmpty = Clips::Find("empty_click");
    s.weaponSwitch = Clips::Find("weapon_switch");
    s.hitArmour = Clips::Find("hit_armour");
    s.crateArrives = Clips::Find("crate_announce");
    s.enemyDead = Clips::Find("chicken_death");
    s.scoreCounter = Clips::Find("tally_counter");
    s.scoreUp = Clips::Find("score_up");
    s.win = Clips::Find("win");
    s.winThreeEggs = Clips::Find("win_three_eggs");
    s.lose = Clips::Find("lose");
    return s;
}

}  // namespace game
