/*
 * Keeps the current device in line with the loaded mix settings each frame: the effects limit when
 * it changes, then the music gain from the ducker, then the limiter's recovery.
 */
#include "engine/audio/AudioMix.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Clips.h"
#include "engine/audio/Loudness.h"
#include "engine/core/Time.h"

namespace engine {

void AudioMix::EndFrame() { Step(Time::unscaledDeltaTime()); }

void AudioMix::Step(double seconds) {
    AudioDevice* device = Audio::Device();
    if (device == nullptr) return;
    if (generation_ != Audio::generation()) {
        // A new device starts at full level and has to be told the limits.
        generation_ = Audio::generation();
        ducker_.Reset();
        ceiling_ = release_ = -1.0f;
    }
    static const MixSettings defaults;
    const MixSettings& settings = Clips::library() ? Clips::library()->mix() : defaults;
    const float ceiling = Loudness::FromDecibels(settings.effectsCeiling);
    // The limits are sent only when they differ from the last ones sent; -1 is no possible linear
    // ceiling, so the reset above forces a send to a new device.
    if (ceiling != ceiling_ || settings.effectsRelease != release_) {
        ceiling_ = ceiling;
        release_ = settings.effectsRelease;
        device->SetEffectsLimit(ceiling_, release_);
    }
    device->SetClassGain(SoundClass::Music,
                         ducker_.Update(seconds, device->PlayingCount(SoundClass::Jingle) > 0, settings));
    device->UpdateMix(seconds);
}

}  // namespace engine
