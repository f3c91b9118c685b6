#pragma once
// The music's gain while jingles come and go: it steps down (by the settings' depth, over the
// "down" time) as soon as a jingle sounds, stays down while any does and for the hold time after
// the last, then comes back over the "back" time. Ramps run in decibels, so they sound even.
#include "engine/audio/MixSettings.h"

namespace engine {

class MusicDucker final {
public:
    /// `seconds` have passed and a jingle is (or is not) sounding; returns the music's gain (linear).
    float Update(double seconds, bool jinglePlaying, const MixSettings& settings);
    float gain() const;
    /// Back to full level at once (a new device, nothing sounding).
    void Reset();

private:
    float decibels_ = 0.0f;  // 0 = full level, down to the settings' depth
    double quietFor_ = 1e9;  // seconds since a jingle last sounded
};

}  // namespace engine
