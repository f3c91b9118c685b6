#pragma once
// The clips a play scene sounds, the single-player level's and the match's alike, looked up once
// as the scene is built (a clip the sound set lacks stays null and is not played).
namespace engine {
struct AudioClip;
}

namespace game {

struct PlaySounds {
    const engine::AudioClip* music = nullptr;
    const engine::AudioClip* tick = nullptr;
    const engine::AudioClip* go = nullptr;
    const engine::AudioClip* weaponEmpty = nullptr;
    const engine::AudioClip* weaponSwitch = nullptr;
    const engine::AudioClip* hitArmour = nullptr;
    const engine::AudioClip* crateArrives = nullptr;
    const engine::AudioClip* enemyDead = nullptr;
    /// The result's counter, the score's rise and the verdicts.
    const engine::AudioClip* scoreCounter = nullptr;
    const engine::AudioClip* scoreUp = nullptr;
    const engine::AudioClip* win = nullptr;
    const engine::AudioClip* winThreeEggs = nullptr;
    const engine::AudioClip* lose = nullptr;

    /// Every clip from the game's sound set.
    static PlaySounds Load();
};

}  // namespace game
