/*
 * Splits a play's running time into whole minutes and the whole seconds left over, so 125.7 gives
 * 2 and 5.
 */
#include "game/play/PlayClock.h"

#include <cmath>

namespace game {

void PlayClock::Set(float playSeconds) {
    elapsed = playSeconds;
    minutes = std::floor(elapsed / 60.0f);
    seconds = std::floor(std::fmod(elapsed, 60.0f));
}

}  // namespace game
