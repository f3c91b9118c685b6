/*
 * Update moves one decibel level in a straight line towards the settings' depth or back to zero
 * and clamps it at either end; gain() converts it to a linear factor.
 */
#include "engine/audio/MusicDucker.h"

#include <algorithm>
#include <cmath>

namespace engine {

float MusicDucker::Update(double seconds, bool jinglePlaying, const MixSettings& settings) {
    const float depth = std::min(0.0f, settings.duckDecibels);
    quietFor_ = jinglePlaying ? 0.0 : quietFor_ + seconds;
    const float dt = static_cast<float>(seconds);
    if (jinglePlaying || quietFor_ < settings.duckHold) {
        // With -9 dB over 0.15 s, a 0.05 s call lowers the level by 3 dB; a zero time jumps the
        // whole depth.
        const float step = settings.duckDown > 0.0f ? -depth * dt / settings.duckDown : -depth;
        decibels_ = std::max(depth, decibels_ - step);
    } else {
        const float step = settings.duckBack > 0.0f ? -depth * dt / settings.duckBack : -depth;
        decibels_ = std::min(0.0f, decibels_ + step);
    }
    return gain();
}

float MusicDucker::gain() const { return std::pow(10.0f, decibels_ / 20.0f); }

void MusicDucker::Reset() {
    decibels_ = 0.0f;
    quietFor_ = 1e9;
}

}  // namespace engine
