/*
 * Plays the selection tick, rate-limited through a timestamp kept on the shared game manager.
 */
#include "game/input/ButtonExtra.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"

namespace game {

void ButtonExtra::OnSelect() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const float now = engine::Time::time();
    if (now < gm->lastButtonSoundEffect + kTickInterval) return;
    // Refused selections leave the time alone, so constant sweeping still ticks.
    gm->lastButtonSoundEffect = now;
    if (gm->secondaryAudio && gm->buttonChange) gm->secondaryAudio->PlayOneShot(*gm->buttonChange);
}

}  // namespace game
