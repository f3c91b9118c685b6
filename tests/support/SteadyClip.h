#pragma once
// A clip for the audio tests: `seconds` of one steady sample level, so only its length and class
// matter to what a device does with it.
#include <cstddef>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundClass.h"

namespace engine::testing {

inline AudioClip SteadyClip(const char* name, float seconds, float level,
                            SoundClass soundClass = SoundClass::Interface) {
    AudioClip c;
    c.name = name;
    c.soundClass = soundClass;
    c.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(c.sampleRate)), level);
    return c;
}

}  // namespace engine::testing
