#pragma once
// The mix as the frame runs: at the end of every frame it ducks the music while a jingle plays
// and lets the effects bus limiter recover, on the current audio device with the loaded sound
// set's settings. Game code plays its sounds as before; the classes of the clips do the rest.
#include "engine/audio/MixSettings.h"
#include "engine/audio/MusicDucker.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioMix final : public EngineSystem {
public:
    void EndFrame() override;
    /// Advances the mix by `seconds` (EndFrame does it with the frame's real time).
    void Step(double seconds);
    float musicGain() const { return ducker_.gain(); }

private:
    MusicDucker ducker_;
    unsigned generation_ = 0;
    float ceiling_ = -1.0f, release_ = -1.0f;  // what the device was last told
};

}  // namespace engine
