#pragma once
// How the sound set is levelled and mixed, read from the "loudness" and "mix" parts of the sound
// file: each class's loudness target and the true-peak ceiling every clip keeps under; how far
// and how fast music steps down while a jingle plays; the ceiling of the effects bus.
#include <array>

#include "engine/audio/SoundClass.h"

namespace engine {

struct MixSettings {
    /// Integrated loudness (LUFS) each class is normalised to, by SoundClassIndex.
    std::array<float, kSoundClasses.size()> loudness{-24.0f, -16.0f, -17.0f, -25.0f, -17.0f};
    /// No clip's true peak passes this (dBTP).
    float truePeak = -1.0f;

    /// Music steps down by this much (dB, negative) while a jingle plays ...
    float duckDecibels = -9.0f;
    /// ... taking this long (seconds) to get there, ...
    float duckDown = 0.15f;
    /// ... stays down this long after the last jingle ends ...
    float duckHold = 0.2f;
    /// ... and takes this long to come back.
    float duckBack = 0.8f;

    /// Weapons and chickens together never sum past this (dBFS) ...
    float effectsCeiling = -1.0f;
    /// ... and the bus gain that holds them there comes back at this rate (dB per second).
    float effectsRelease = 20.0f;

    float Target(SoundClass c) const { return loudness[SoundClassIndex(c)]; }
};

}  // namespace engine
